<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="tadabbur.title">
        <source>Tadabbur</source>
        <translation>التدبر</translation>
    </message>
    <message id="tadabbur.close">
        <source>Tutup panel tadabbur</source>
        <translation>إغلاق لوحة التدبر</translation>
    </message>
    <message id="tadabbur.tab.tafsir">
        <source>Tafsir</source>
        <translation>التفسير</translation>
    </message>
    <message id="tadabbur.tab.related">
        <source>Terkait</source>
        <translation>ذو صلة</translation>
    </message>
    <message id="tadabbur.tab.notes">
        <source>Catatan</source>
        <translation>الملاحظات</translation>
    </message>
    <message id="tadabbur.tafsir.translation">
        <source>Terjemahan</source>
        <translation>الترجمة</translation>
    </message>
    <message id="tadabbur.tafsir.book">
        <source>Kitab tafsir</source>
        <translation>كتاب التفسير</translation>
    </message>
    <message id="tadabbur.tafsir.range">
        <source>Penjelasan untuk %1</source>
        <translation>تفسير %1</translation>
    </message>
    <message id="tadabbur.tafsir.attribution">
        <source>Sumber: %1</source>
        <translation>المصدر: %1</translation>
    </message>
    <message id="tadabbur.tafsir.noPassage">
        <source>%1 tidak memuat penjelasan untuk ayat ini.</source>
        <translation>لا يتضمن %1 تفسيرًا لهذه الآية.</translation>
    </message>
    <message id="tadabbur.tafsir.notInstalled.title">
        <source>Tafsir belum terpasang</source>
        <translation>التفسير غير مثبت</translation>
    </message>
    <message id="tadabbur.tafsir.notInstalled.body">
        <source>Data tafsir tidak ditemukan di perangkat ini. Pasang data kajian lewat pengaturan.</source>
        <translation>لم يُعثر على بيانات التفسير في هذا الجهاز. ثبّت بيانات الدراسة من الإعدادات.</translation>
    </message>
    <message id="surahinfo.missing.action">
        <source>Buka pengaturan</source>
        <translation>فتح الإعدادات</translation>
    </message>
    <message id="tafsir.expand">
        <source>Baca tafsir dalam tampilan lebar</source>
        <translation>قراءة التفسير في عرض واسع</translation>
    </message>
    <message id="tafsir.wide.label">
        <source>Tafsir tampilan lebar</source>
        <translation>التفسير في عرض واسع</translation>
    </message>
    <message id="tadabbur.theme.heading">
        <source>Tema yang sama</source>
        <translation>الموضوع نفسه</translation>
    </message>
    <message id="tadabbur.theme.notInstalled">
        <source>Data tema dan topik belum terpasang.</source>
        <translation>بيانات المواضيع غير مثبتة.</translation>
    </message>
    <message id="tadabbur.theme.empty">
        <source>Ayat ini belum masuk tema atau topik mana pun.</source>
        <translation>لا تنتمي هذه الآية إلى أي موضوع بعد.</translation>
    </message>
    <message id="tadabbur.theme.themes">
        <source>Tema</source>
        <translation>المحاور</translation>
    </message>
    <message id="tadabbur.theme.topics">
        <source>Topik</source>
        <translation>المواضيع</translation>
    </message>
    <message id="tadabbur.theme.note">
        <source>Tema mengelompokkan ayat-ayat yang berurutan; topik menghimpun ayat dari seluruh mushaf.</source>
        <translation>تجمع المحاور آيات متتالية، وتجمع المواضيع آيات من المصحف كله.</translation>
    </message>
    <message id="tadabbur.theme.attribution">
        <source>Sumber tema dan topik: Quranic Universal Library</source>
        <translation>مصدر المحاور والمواضيع: Quranic Universal Library</translation>
    </message>
    <message id="tadabbur.theme.showAll">
        <source>Tampilkan semua %1 topik</source>
        <translation>عرض المواضيع كلها (%1)</translation>
    </message>
    <message id="tadabbur.theme.showLess">
        <source>Tampilkan lebih sedikit</source>
        <translation>عرض أقل</translation>
    </message>
    <message id="tadabbur.theme.back">
        <source>Kembali</source>
        <translation>رجوع</translation>
    </message>
    <message id="tadabbur.theme.ayahs">
        <source>%1 ayat</source>
        <translation>%1 آية</translation>
    </message>
    <message id="tadabbur.theme.topicEmpty">
        <source>Topik ini belum memuat ayat.</source>
        <translation>لا يتضمن هذا الموضوع آيات بعد.</translation>
    </message>
    <message id="tadabbur.similar.heading">
        <source>Ayat serupa</source>
        <translation>آيات متشابهة</translation>
    </message>
    <message id="tadabbur.similar.empty">
        <source>Tidak ada ayat yang serupa dengan ayat ini.</source>
        <translation>لا توجد آية مشابهة لهذه الآية.</translation>
    </message>
    <message id="tadabbur.similar.attribution">
        <source>Sumber ayat serupa: Quranic Universal Library</source>
        <translation>مصدر الآيات المتشابهة: Quranic Universal Library</translation>
    </message>
    <message id="tadabbur.similar.words">
        <source>%1 kata sama</source>
        <translation>%1 كلمات مشتركة</translation>
    </message>
    <message id="tadabbur.similar.notInstalled.title">
        <source>Data kajian belum terpasang</source>
        <translation>بيانات الدراسة غير مثبتة</translation>
    </message>
    <message id="tadabbur.similar.notInstalled.body">
        <source>Ayat serupa, tema dan topik muncul di sini setelah data kajian terpasang.</source>
        <translation>تظهر هنا الآيات المتشابهة والمحاور والمواضيع بعد تثبيت بيانات الدراسة.</translation>
    </message>
    <message id="tadabbur.link.open">
        <source>Buka %1</source>
        <translation>فتح %1</translation>
    </message>
    <message id="tadabbur.notes.heading">
        <source>Catatan saya</source>
        <translation>ملاحظتي</translation>
    </message>
    <message id="tadabbur.notes.editor.label">
        <source>Catatan untuk ayat ini</source>
        <translation>ملاحظة على هذه الآية</translation>
    </message>
    <message id="tadabbur.notes.placeholder">
        <source>Tulis renungan Anda tentang ayat ini…</source>
        <translation>اكتب تأملك في هذه الآية…</translation>
    </message>
    <message id="tadabbur.notes.unsaved">
        <source>Belum tersimpan: pustaka Anda sedang dipakai program lain. Tarvilo terus mencoba menyimpannya.</source>
        <translation>لم تُحفظ بعد: برنامج آخر يستخدم مكتبتك. يواصل ترفيلو محاولة حفظها.</translation>
    </message>
    <message id="tadabbur.notes.limit">
        <source>Sebuah catatan memuat paling banyak %1 karakter.</source>
        <translation>تتسع الملاحظة لـ %1 حرف على الأكثر.</translation>
    </message>
    <message id="tadabbur.notes.tooLong">
        <source>Catatan ini lebih dari %1 karakter, jadi ditampilkan terpotong dan tidak bisa diubah di sini. Tag dan tautannya tetap bisa diubah.</source>
        <translation>هذه الملاحظة أطول من %1 حرف، لذا تظهر مختصرة ولا يمكن تعديلها هنا. ويمكن تعديل وسومها وروابطها.</translation>
    </message>
    <message id="tadabbur.tag.add">
        <source>+ Tag</source>
        <translation>+ وسم</translation>
    </message>
    <message id="tadabbur.tag.placeholder">
        <source>Tag baru</source>
        <translation>وسم جديد</translation>
    </message>
    <message id="tadabbur.tag.remove">
        <source>Hapus tag %1</source>
        <translation>حذف الوسم %1</translation>
    </message>
    <message id="tadabbur.link.add">
        <source>+ Tautan ayat</source>
        <translation>+ رابط آية</translation>
    </message>
    <message id="tadabbur.link.placeholder">
        <source>Mis. 2:255</source>
        <translation>مثلًا 2:255</translation>
    </message>
    <message id="tadabbur.link.remove">
        <source>Hapus tautan ke %1</source>
        <translation>حذف الرابط إلى %1</translation>
    </message>
    <message id="tadabbur.link.error.invalid">
        <source>Rujukan tidak dikenali. Tulis surah dan ayat, misalnya 2:255.</source>
        <translation>لم يُتعرَّف على المرجع. اكتب السورة والآية، مثل 2:255.</translation>
    </message>
    <message id="tadabbur.link.error.needsAyah">
        <source>Sertakan nomor ayat, misalnya Al-Baqarah 255.</source>
        <translation>أضف رقم الآية، مثل البقرة 255.</translation>
    </message>
    <message id="tadabbur.link.error.same">
        <source>Catatan ini sudah milik ayat tersebut.</source>
        <translation>هذه الملاحظة تخص تلك الآية أصلًا.</translation>
    </message>
    <message id="tadabbur.link.error.duplicate">
        <source>Ayat itu sudah ditautkan.</source>
        <translation>تلك الآية مرتبطة مسبقًا.</translation>
    </message>
    <message id="surahinfo.label">
        <source>Informasi surah</source>
        <translation>معلومات السورة</translation>
    </message>
    <message id="surahinfo.missing.title">
        <source>Informasi surah belum tersedia</source>
        <translation>معلومات السورة غير متوفرة</translation>
    </message>
    <message id="surahinfo.missing.bundled">
        <source>Pengantar surah ini belum terpasang di perangkat ini.</source>
        <translation>مقدمة هذه السورة غير مثبتة في هذا الجهاز.</translation>
    </message>
    <message id="surahinfo.attribution">
        <source>Sumber pengantar surah: Quranic Universal Library</source>
        <translation>مصدر مقدمات السور: Quranic Universal Library</translation>
    </message>
    <message id="surahinfo.number">
        <source>Surah ke-%1</source>
        <translation>السورة %1</translation>
    </message>
    <message id="surahinfo.verses">
        <source>%1 ayat</source>
        <translation>%1 آية</translation>
    </message>
    <message id="surahinfo.revelation.makkah">
        <source>Makkiyah</source>
        <translation>مكية</translation>
    </message>
    <message id="surahinfo.revelation.madinah">
        <source>Madaniyah</source>
        <translation>مدنية</translation>
    </message>
    <message id="surahinfo.page">
        <source>Halaman %1</source>
        <translation>الصفحة %1</translation>
    </message>
    <message id="surahinfo.language.noteId">
        <source>Pengantar ini tersedia dalam bahasa Indonesia.</source>
        <translation>هذه المقدمة متاحة باللغة الإندونيسية.</translation>
    </message>
    <message id="surahinfo.language.noteEn">
        <source>Pengantar ini tersedia dalam bahasa Inggris.</source>
        <translation>هذه المقدمة متاحة باللغة الإنجليزية.</translation>
    </message>
</context>
</TS>
