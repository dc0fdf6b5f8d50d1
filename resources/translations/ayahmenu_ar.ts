<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_SA" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="ayahmenu.translation">
        <source>Terjemahan</source>
        <translation>الترجمة</translation>
    </message>
    <message id="ayahmenu.tafsir">
        <source>Tafsir</source>
        <translation>التفسير</translation>
    </message>
    <message id="ayahmenu.play">
        <source>Putar</source>
        <translation>تشغيل</translation>
    </message>
    <message id="ayahmenu.bookmark">
        <source>Tandai</source>
        <translation>علامة مرجعية</translation>
    </message>
    <message id="ayahmenu.bookmark.remove">
        <source>Hapus tanda</source>
        <translation>إزالة العلامة</translation>
    </message>
    <message id="ayahmenu.copy">
        <source>Salin</source>
        <translation>نسخ</translation>
    </message>
    <message id="ayahmenu.share">
        <source>Bagikan</source>
        <translation>مشاركة</translation>
    </message>
    <message id="ayahmenu.label">
        <source>Tindakan ayat</source>
        <translation>إجراءات الآية</translation>
    </message>
</context>
</TS>
