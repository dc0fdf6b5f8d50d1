<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="bookmark.folder.memorization">
        <source>Hafalan</source>
        <translation>Hafalan</translation>
    </message>
    <message id="bookmark.folder.reflection">
        <source>Tadabbur</source>
        <translation>Tadabbur</translation>
    </message>
    <message id="bookmark.folder.review">
        <source>Murajaah</source>
        <translation>Murajaah</translation>
    </message>
</context>
</TS>
