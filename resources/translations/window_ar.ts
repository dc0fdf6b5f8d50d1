<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="aa.menu.label">
        <source>Tampilan bacaan</source>
        <translation>عرض القراءة</translation>
    </message>
    <message id="search.toolbar.help">
        <source>Cari ayat, surah, atau kata</source>
        <translation>ابحث عن آية أو سورة أو كلمة</translation>
    </message>
    <message id="search.menu">
        <source>Cari</source>
        <translation>بحث</translation>
    </message>
    <message id="bookmark.open.help">
        <source>Buka penanda dan catatan</source>
        <translation>افتح العلامات والملاحظات</translation>
    </message>
    <message id="bookmark.title">
        <source>Penanda</source>
        <translation>العلامات</translation>
    </message>
    <message id="focus.enter.help">
        <source>Mode fokus: sembunyikan semua kecuali halaman</source>
        <translation>وضع التركيز: إخفاء كل شيء عدا الصفحة</translation>
    </message>
    <message id="focus.menu">
        <source>Mode fokus</source>
        <translation>وضع التركيز</translation>
    </message>
    <message id="menu.file">
        <source>Berkas</source>
        <translation>ملف</translation>
    </message>
    <message id="menu.file.newWindow">
        <source>Jendela Baru</source>
        <translation>نافذة جديدة</translation>
    </message>
    <message id="menu.file.closeWindow">
        <source>Tutup Jendela</source>
        <translation>إغلاق النافذة</translation>
    </message>
    <message id="menu.file.quit">
        <source>Keluar dari Tarvilo</source>
        <translation>إنهاء ترفيلو</translation>
    </message>
    <message id="menu.edit">
        <source>Sunting</source>
        <translation>تحرير</translation>
    </message>
    <message id="menu.view">
        <source>Tampilan</source>
        <translation>عرض</translation>
    </message>
    <message id="menu.edit.undo">
        <source>Urungkan</source>
        <translation>تراجع</translation>
    </message>
    <message id="menu.edit.redo">
        <source>Ulangi</source>
        <translation>إعادة</translation>
    </message>
    <message id="menu.edit.cut">
        <source>Potong</source>
        <translation>قص</translation>
    </message>
    <message id="menu.edit.copy">
        <source>Salin</source>
        <translation>نسخ</translation>
    </message>
    <message id="menu.edit.paste">
        <source>Tempel</source>
        <translation>لصق</translation>
    </message>
    <message id="menu.edit.delete">
        <source>Hapus</source>
        <translation>حذف</translation>
    </message>
    <message id="menu.edit.selectAll">
        <source>Pilih semua</source>
        <translation>تحديد الكل</translation>
    </message>
</context>
</TS>
