<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="bookmark.folder.memorization">
        <source>Hafalan</source>
        <translation>Memorization</translation>
    </message>
    <message id="bookmark.folder.reflection">
        <source>Tadabbur</source>
        <translation>Reflection</translation>
    </message>
    <message id="bookmark.folder.review">
        <source>Murajaah</source>
        <translation>Review</translation>
    </message>
</context>
</TS>
