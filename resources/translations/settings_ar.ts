<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="settings.downloads.mushaf.installed">
        <source>Terpasang · %1</source>
        <translation>مثبّت · %1</translation>
    </message>
    <message id="settings.downloads.mushaf.notInstalled">
        <source>Belum diunduh</source>
        <translation>غير منزّل</translation>
    </message>
    <message id="settings.downloads.mushaf.partial">
        <source>Terunduh sebagian (%1)</source>
        <translation>منزّل جزئيًا (%1)</translation>
    </message>
    <message id="settings.window.title">
        <source>Pengaturan</source>
        <translation>الإعدادات</translation>
    </message>
    <message id="settings.tab.general">
        <source>Umum</source>
        <translation>عام</translation>
    </message>
    <message id="settings.tab.downloads">
        <source>Unduhan</source>
        <translation>التنزيلات</translation>
    </message>
    <message id="settings.tab.sources">
        <source>Sumber Data</source>
        <translation>مصادر البيانات</translation>
    </message>
    <message id="settings.tab.about">
        <source>Tentang</source>
        <translation>حول</translation>
    </message>
    <message id="settings.general.language">
        <source>BAHASA ANTARMUKA</source>
        <translation>لغة الواجهة</translation>
    </message>
    <message id="settings.general.language.system">
        <source>Ikuti sistem</source>
        <translation>حسب النظام</translation>
    </message>
    <message id="settings.general.language.hint">
        <source>Bahasa baru dipakai saat Tarvilo dibuka ulang.</source>
        <translation>تُستخدم اللغة الجديدة عند إعادة تشغيل ترفيلو.</translation>
    </message>
    <message id="settings.general.language.relaunchFailed">
        <source>Tarvilo tidak dapat dibuka ulang. Tutup lalu buka kembali secara manual.</source>
        <translation>تعذّرت إعادة تشغيل ترفيلو. أغلقه ثم افتحه يدويًا.</translation>
    </message>
    <message id="settings.general.language.relaunch">
        <source>Buka ulang sekarang</source>
        <translation>إعادة التشغيل الآن</translation>
    </message>
    <message id="settings.general.translation">
        <source>TERJEMAHAN</source>
        <translation>الترجمة</translation>
    </message>
    <message id="settings.general.translation.hint">
        <source>Terjemahan yang belum terpasang diunduh lewat tab Sumber Data.</source>
        <translation>تُنزَّل الترجمات غير المثبتة من تبويب مصادر البيانات.</translation>
    </message>
    <message id="settings.general.aaNote">
        <source>Ukuran huruf, tampilan halaman dan edisi mushaf diatur dari menu Aa di jendela baca.</source>
        <translation>يُضبط حجم الخط وعرض الصفحة وطبعة المصحف من قائمة Aa في نافذة القراءة.</translation>
    </message>
    <message id="settings.downloads.storage.title">
        <source>Penyimpanan</source>
        <translation>التخزين</translation>
    </message>
    <message id="settings.downloads.storage.empty">
        <source>Belum ada data yang disimpan.</source>
        <translation>لا توجد بيانات محفوظة بعد.</translation>
    </message>
    <message id="settings.downloads.storage.mushaf">
        <source>Data mushaf</source>
        <translation>بيانات المصحف</translation>
    </message>
    <message id="settings.downloads.storage.translations">
        <source>Terjemahan</source>
        <translation>الترجمات</translation>
    </message>
    <message id="settings.downloads.storage.library">
        <source>Penanda &amp; catatan</source>
        <translation>العلامات والملاحظات</translation>
    </message>
    <message id="settings.downloads.storage.searchIndex">
        <source>Indeks pencarian</source>
        <translation>فهرس البحث</translation>
    </message>
    <message id="settings.downloads.storage.audio">
        <source>Audio murotal</source>
        <translation>صوت التلاوة</translation>
    </message>
    <message id="settings.downloads.mushaf.title">
        <source>EDISI MUSHAF</source>
        <translation>طبعة المصحف</translation>
    </message>
    <message id="settings.downloads.audio.title">
        <source>AUDIO MUROTAL</source>
        <translation>صوت التلاوة</translation>
    </message>
    <message id="settings.downloads.audio.empty">
        <source>Audio murotal tidak dapat diunduh di versi ini.</source>
        <translation>لا يمكن تنزيل صوت التلاوة في هذه النسخة.</translation>
    </message>
    <message id="settings.sources.intro">
        <source>Versi setiap data yang terpasang di perangkat ini, dan pemeriksaan pembaruan terjemahan.</source>
        <translation>إصدار كل مجموعة بيانات مثبتة على هذا الجهاز، والتحقق من تحديثات الترجمات.</translation>
    </message>
    <message id="settings.sources.notInstalled">
        <source>Belum terpasang</source>
        <translation>غير مثبت</translation>
    </message>
    <message id="settings.sources.mushaf.title">
        <source>Teks &amp; tata letak mushaf</source>
        <translation>نص المصحف وتخطيطه</translation>
    </message>
    <message id="settings.sources.mushaf.origin">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="settings.sources.mushaf.versionNote">
        <source>Versi: 8 digit pertama MD5 berkas sumber.</source>
        <translation>الإصدار: أول 8 خانات من MD5 لملف المصدر.</translation>
    </message>
    <message id="settings.sources.surahInfo.title">
        <source>Pengantar surah</source>
        <translation>مقدمات السور</translation>
    </message>
    <message id="settings.sources.surahInfo.origin">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="settings.sources.recitation.title">
        <source>Data waktu murotal</source>
        <translation>بيانات توقيت التلاوة</translation>
    </message>
    <message id="settings.sources.recitation.origin">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="settings.sources.recitation.download">
        <source>Audio murotal diunduh per qari di tab Unduhan.</source>
        <translation>يُنزَّل صوت التلاوة لكل قارئ من تبويب التنزيلات.</translation>
    </message>
    <message id="settings.sources.recitation.unavailable">
        <source>Audio murotal tidak tersedia di versi ini.</source>
        <translation>صوت التلاوة غير متوفر في هذه النسخة.</translation>
    </message>
    <message id="settings.sources.version">
        <source>Versi %1</source>
        <translation>الإصدار %1</translation>
    </message>
    <message id="settings.sources.check">
        <source>Periksa pembaruan</source>
        <translation>التحقق من التحديثات</translation>
    </message>
    <message id="settings.sources.checking">
        <source>Memeriksa…</source>
        <translation>جارٍ التحقق…</translation>
    </message>
    <message id="settings.sources.cancel">
        <source>Batalkan</source>
        <translation>إلغاء</translation>
    </message>
    <message id="settings.sources.network">
        <source>Pemeriksaan memakai koneksi internet ke QuranEnc.</source>
        <translation>يتصل التحقق بموقع QuranEnc عبر الإنترنت.</translation>
    </message>
    <message id="settings.sources.unavailable">
        <source>Pemeriksaan terjemahan tidak tersedia.</source>
        <translation>التحقق من الترجمات غير متاح.</translation>
    </message>
    <message id="settings.sources.updated">
        <source>%1 terjemahan diperbarui.</source>
        <translation>تم تحديث %1 من الترجمات.</translation>
    </message>
    <message id="settings.sources.upToDate">
        <source>Semua terjemahan sudah terbaru.</source>
        <translation>جميع الترجمات محدّثة.</translation>
    </message>
    <message id="settings.sources.failed">
        <source>Pemeriksaan gagal. Coba lagi nanti.</source>
        <translation>فشل التحقق. حاول لاحقًا.</translation>
    </message>
    <message id="settings.sources.cancelled">
        <source>Pemeriksaan dibatalkan.</source>
        <translation>أُلغي التحقق.</translation>
    </message>
    <message id="settings.sources.progress.versions">
        <source>Memeriksa versi…</source>
        <translation>جارٍ التحقق من الإصدارات…</translation>
    </message>
    <message id="settings.sources.progress.downloading">
        <source>Mengunduh %1 (%2 dari %3)…</source>
        <translation>جارٍ تنزيل %1 (%2 من %3)…</translation>
    </message>
    <message id="settings.sources.neverChecked">
        <source>Belum pernah diperiksa.</source>
        <translation>لم يتم التحقق بعد.</translation>
    </message>
    <message id="settings.sources.lastChecked">
        <source>Terakhir diperiksa: %1</source>
        <translation>آخر تحقق: %1</translation>
    </message>
    <message id="update.menu.check">
        <source>Periksa Pembaruan…</source>
        <translation>التحقق من التحديثات…</translation>
    </message>
    <message id="update.menu.available">
        <source>Unduh Tarvilo %1…</source>
        <translation>تنزيل ترفيلو %1…</translation>
    </message>
    <message id="update.title">
        <source>Pembaruan aplikasi</source>
        <translation>تحديثات التطبيق</translation>
    </message>
    <message id="update.check">
        <source>Periksa</source>
        <translation>تحقّق</translation>
    </message>
    <message id="update.checking">
        <source>Memeriksa…</source>
        <translation>جارٍ التحقق…</translation>
    </message>
    <message id="update.openDownload">
        <source>Buka halaman unduhan</source>
        <translation>فتح صفحة التنزيل</translation>
    </message>
    <message id="update.auto">
        <source>Periksa otomatis setiap hari</source>
        <translation>التحقق تلقائيًا كل يوم</translation>
    </message>
    <message id="update.auto.hint">
        <source>Tarvilo hanya memberi tahu; unduhan tetap Anda yang memulai.</source>
        <translation>يكتفي ترفيلو بالإخطار، وتبدأ أنت التنزيل.</translation>
    </message>
    <message id="update.unavailable">
        <source>Pembaruan tidak dapat diperiksa di versi ini.</source>
        <translation>لا يمكن التحقق من التحديثات في هذه النسخة.</translation>
    </message>
    <message id="update.status.available">
        <source>Versi %1 tersedia</source>
        <translation>الإصدار %1 متاح</translation>
    </message>
    <message id="update.status.upToDate">
        <source>Tarvilo sudah versi terbaru</source>
        <translation>ترفيلو محدّث</translation>
    </message>
    <message id="update.status.failed">
        <source>Pembaruan tidak dapat diperiksa</source>
        <translation>تعذّر التحقق من التحديثات</translation>
    </message>
    <message id="update.status.installed">
        <source>Terpasang: versi %1</source>
        <translation>المثبت: الإصدار %1</translation>
    </message>
    <message id="about.title">
        <source>Tarvilo</source>
        <translation>ترفيلو</translation>
    </message>
    <message id="about.version">
        <source>Versi %1</source>
        <translation>الإصدار %1</translation>
    </message>
    <message id="about.tagline">
        <source>Membaca Al-Qur’an halaman demi halaman, seperti mushaf cetak.</source>
        <translation>قراءة القرآن صفحةً صفحة كما في المصحف المطبوع.</translation>
    </message>
    <message id="about.qul.title">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="about.qul.body">
        <source>Teks Al-Qur’an, tata letak halaman, huruf per halaman, tafsir, pengantar surah, morfologi, tajwid dan waktu murotal berasal dari ekspor QUL.</source>
        <translation>نص القرآن وتخطيط الصفحات وخطوطها والتفسير ومقدمات السور والصرف والتجويد وتوقيت التلاوة مصدرها صادرات QUL.</translation>
    </message>
    <message id="about.qul.download">
        <source>Edisi Madinah 1441 H diunduh dari arsip QUL bila dipilih.</source>
        <translation>تُنزَّل طبعة المدينة 1441 هـ من أرشيف QUL عند اختيارها.</translation>
    </message>
    <message id="about.qul.status">
        <source>Setiap berkas diperiksa dengan daftar MD5 sebelum dipasang.</source>
        <translation>يُفحص كل ملف بقائمة بصمات MD5 قبل تثبيته.</translation>
    </message>
    <message id="about.quranenc.title">
        <source>Terjemahan QuranEnc</source>
        <translation>ترجمات QuranEnc</translation>
    </message>
    <message id="about.quranenc.body">
        <source>Terjemahan bahasa Indonesia diunduh dari QuranEnc sesuai permintaan.</source>
        <translation>تُنزَّل الترجمات الإندونيسية من QuranEnc عند الطلب.</translation>
    </message>
    <message id="about.fonts.title">
        <source>Huruf</source>
        <translation>الخطوط</translation>
    </message>
    <message id="about.fonts.body">
        <source>Huruf antarmuka dan logo yang dibawa aplikasi:</source>
        <translation>خطوط الواجهة والشعار المرفقة بالتطبيق:</translation>
    </message>
    <message id="about.fonts.source">
        <source>Sumber</source>
        <translation>المصدر</translation>
    </message>
</context>
</TS>
