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
</context>
</TS>
