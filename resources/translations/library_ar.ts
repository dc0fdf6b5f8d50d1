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
</context>
</TS>
