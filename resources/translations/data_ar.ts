<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="mushaf.data.unavailable">
        <source>Data mushaf tidak tersedia</source>
        <translation>بيانات المصحف غير متوفرة</translation>
    </message>
    <message id="data.bundle.missing">
        <source>Data bawaan aplikasi tidak ditemukan. Pasang ulang Tarvilo atau isi data bawaannya, lalu buka aplikasi lagi.</source>
        <translation>البيانات المضمّنة في التطبيق مفقودة. أعد تثبيت ترفيلو أو املأ بياناته المضمّنة، ثم افتح التطبيق مرة أخرى.</translation>
    </message>
    <message id="data.sources.title">
        <source>Sumber data</source>
        <translation>مصادر البيانات</translation>
    </message>
    <message id="data.sources.fonts">
        <source>Font</source>
        <translation>الخطوط</translation>
    </message>
    <message id="data.sources.licenseStatus">
        <source>Status lisensi: %1</source>
        <translation>حالة الترخيص: %1</translation>
    </message>
    <message id="data.sources.qul.covers">
        <source>Teks per kata (Uthmani), kode glyph QPC V1, layout Madinah 1405 H 15 baris (Quran Complex V1, 1405 print) dan font QPC V1 (dibundel), KFGQPC V4 layout (1441H print) dengan teks V4 Glyphs (With Tajweed) - Word by word dan font QPC V4 Tajweed (Madinah 1441 H, diunduh sekali dari QUL saat dipilih), KFGQPC Nastaleeq 15 lines layout dengan teks QPC Nastaleeq script - Word by Word dan font KFGQPC Nastaleeq (IndoPak 15 baris, dibundel), metadata surah, juz, hizb, dan ayat, pengantar surah (Surah Info Indonesian dan English), morfologi per kata (akar, lemma, stem), tafsir Indonesia (Al-Mukhtasar dan Tevrani), ayat mirip, serta tema dan topik ayat, dan tajwid per kata (QPC Hafs Script With Tajweed) beserta font Unicode QPC Hafs (UthmanicHafs_V22)</source>
        <translation>النص كلمةً كلمة (بالرسم العثماني)، ورموز الحروف QPC V1، وتخطيط مصحف المدينة 1405 هـ ذي الخمسة عشر سطرًا (مجمع الملك فهد V1، طبعة 1405) وخط QPC V1 (مضمَّن)؛ وتخطيط KFGQPC V4 (طبعة 1441 هـ) مع نص V4 Glyphs (With Tajweed) كلمةً كلمة وخط QPC V4 Tajweed (مصحف المدينة 1441 هـ، يُنزَّل مرة واحدة من QUL عند اختياره)؛ وتخطيط KFGQPC Nastaleeq ذي الخمسة عشر سطرًا مع نص QPC Nastaleeq كلمةً كلمة وخط KFGQPC Nastaleeq (المصحف الهندي ذو الخمسة عشر سطرًا، مضمَّن)؛ وبيانات السور والأجزاء والأحزاب والآيات؛ ومقدّمات السور (Surah Info بالإندونيسية والإنجليزية)؛ والصرف لكل كلمة (الجذر والأصل والساق)؛ والتفسير الإندونيسي (المختصر وTevrani)؛ والآيات المتشابهة؛ وموضوعات الآيات ومحاورها؛ والتجويد لكل كلمة (QPC Hafs Script With Tajweed) مع خط QPC Hafs الموحَّد (UthmanicHafs_V22)</translation>
    </message>
    <message id="data.sources.qul.terms">
        <source>Layout Madinah 1405 H, Madinah 1441 H (KFGQPC V4), dan IndoPak (KFGQPC Nastaleeq), font QPC V1, QPC V4 Tajweed, KFGQPC Nastaleeq, dan font QPC Hafs (UthmanicHafs_V22) diterbitkan oleh King Fahad Glorious Quran Printing Complex (KFGQPC). Menurut catatan pemilik proyek (belum diverifikasi ke KFGQPC): boleh untuk aplikasi gratis atau non-komersial, dakwah, dan edukasi. Dipakai apa adanya, tidak diubah, tidak didistribusikan ulang sebagai berkas mentah di luar aplikasi, dan hanya untuk aplikasi gratis sampai ada izin tertulis KFGQPC.</source>
        <translation>تخطيطات مصحف المدينة 1405 هـ ومصحف المدينة 1441 هـ (KFGQPC V4) والمصحف الهندي (KFGQPC Nastaleeq)، وخطوط QPC V1 وQPC V4 Tajweed وKFGQPC Nastaleeq وQPC Hafs (UthmanicHafs_V22) من إصدار مجمع الملك فهد لطباعة المصحف الشريف (KFGQPC). بحسب ملاحظات صاحب المشروع (لم يُتحقَّق منها لدى المجمع بعد): يُسمح باستخدامها في التطبيقات المجانية أو غير التجارية والدعوية والتعليمية. تُستخدم كما هي دون تعديل، ولا يُعاد توزيعها ملفاتٍ خامًا خارج التطبيق، وفي التطبيقات المجانية وحدها إلى أن يأذن المجمع كتابةً.</translation>
    </message>
    <message id="data.sources.qul.licenseStatus">
        <source>Belum dikonfirmasi</source>
        <translation>لم يُؤكَّد بعد</translation>
    </message>
</context>
</TS>
