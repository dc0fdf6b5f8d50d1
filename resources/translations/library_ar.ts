<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="bookmark.folder.memorization">
        <source>Hafalan</source>
        <translation>الحفظ</translation>
    </message>
    <message id="bookmark.folder.reflection">
        <source>Tadabbur</source>
        <translation>التدبر</translation>
    </message>
    <message id="bookmark.folder.review">
        <source>Murajaah</source>
        <translation>المراجعة</translation>
    </message>
    <message id="bookmark.folders">
        <source>Folder</source>
        <translation>المجلدات</translation>
    </message>
    <message id="bookmark.all">
        <source>Semua</source>
        <translation>الكل</translation>
    </message>
    <message id="bookmark.folder.delete">
        <source>Hapus folder</source>
        <translation>حذف المجلد</translation>
    </message>
    <message id="bookmark.folder.new">
        <source>Folder baru</source>
        <translation>مجلد جديد</translation>
    </message>
    <message id="bookmark.folder.name">
        <source>Nama folder</source>
        <translation>اسم المجلد</translation>
    </message>
    <message id="bookmark.folder.create">
        <source>Buat</source>
        <translation>إنشاء</translation>
    </message>
    <message id="bookmark.list.all">
        <source>Semua penanda</source>
        <translation>كل العلامات</translation>
    </message>
    <message id="bookmark.empty">
        <source>Belum ada penanda di sini.</source>
        <translation>لا توجد علامات هنا بعد.</translation>
    </message>
    <message id="bookmark.row.detail">
        <source>Halaman %1</source>
        <translation>الصفحة %1</translation>
    </message>
    <message id="bookmark.row.detail.folder">
        <source>%1 · halaman %2</source>
        <translation>%1 · الصفحة %2</translation>
    </message>
    <message id="bookmark.row.hasNote">
        <source>Ada catatan</source>
        <translation>فيها ملاحظة</translation>
    </message>
    <message id="bookmark.move">
        <source>Pindahkan</source>
        <translation>نقل</translation>
    </message>
    <message id="bookmark.move.none">
        <source>Tanpa folder</source>
        <translation>بلا مجلد</translation>
    </message>
    <message id="bookmark.remove">
        <source>Hapus penanda</source>
        <translation>إزالة العلامة</translation>
    </message>
    <message id="notes.title">
        <source>Catatan</source>
        <translation>الملاحظات</translation>
    </message>
    <message id="notes.search.placeholder">
        <source>Cari catatan</source>
        <translation>ابحث في الملاحظات</translation>
    </message>
    <message id="notes.search.label">
        <source>Cari catatan</source>
        <translation>البحث في الملاحظات</translation>
    </message>
    <message id="notes.filter.clear">
        <source>Semua</source>
        <translation>الكل</translation>
    </message>
    <message id="notes.empty">
        <source>Belum ada catatan. Tulis catatan dari panel tadabbur.</source>
        <translation>لا توجد ملاحظات بعد. اكتب ملاحظة من لوحة التدبر.</translation>
    </message>
    <message id="notes.noResults">
        <source>Tidak ada catatan yang cocok.</source>
        <translation>لا توجد ملاحظات مطابقة.</translation>
    </message>
    <message id="notes.row.detail">
        <source>Halaman %1</source>
        <translation>الصفحة %1</translation>
    </message>
    <message id="khatam.title">
        <source>Khatam ke-%1</source>
        <translation>الختمة %1</translation>
    </message>
    <message id="khatam.summary">
        <source>%1 dari %2 juz</source>
        <translation>%1 من %2 جزءًا</translation>
    </message>
    <message id="khatam.legend.done">
        <source>Selesai</source>
        <translation>مكتمل</translation>
    </message>
    <message id="khatam.legend.inProgress">
        <source>Sedang dibaca</source>
        <translation>قيد القراءة</translation>
    </message>
    <message id="khatam.legend.notStarted">
        <source>Belum dimulai</source>
        <translation>لم يبدأ</translation>
    </message>
    <message id="khatam.cell.label">
        <source>Juz %1, %2</source>
        <translation>الجزء %1، %2</translation>
    </message>
    <message id="khatam.next">
        <source>Mulai khatam berikutnya</source>
        <translation>ابدأ الختمة التالية</translation>
    </message>
    <message id="khatam.countUnreadable">
        <source>Jumlah khatam di pustaka Anda tidak terbaca, jadi khatam ini belum tercatat.</source>
        <translation>تعذّرت قراءة عدد الختمات في مكتبتك، لذلك لم تُسجَّل هذه الختمة.</translation>
    </message>
    <message id="khatam.countRestart">
        <source>Hitung ulang dari nol dan catat khatam ini</source>
        <translation>ابدأ العدّ من الصفر وسجّل هذه الختمة</translation>
    </message>
</context>
</TS>
