<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="design.surahItem.number">
        <source>Surah ke-%1</source>
        <translation>Surah %1</translation>
    </message>
</context>
</TS>
