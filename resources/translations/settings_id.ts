<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="settings.downloads.mushaf.installed">
        <source>Terpasang · %1</source>
        <translation>Terpasang · %1</translation>
    </message>
    <message id="settings.downloads.mushaf.notInstalled">
        <source>Belum diunduh</source>
        <translation>Belum diunduh</translation>
    </message>
    <message id="settings.downloads.mushaf.partial">
        <source>Terunduh sebagian (%1)</source>
        <translation>Terunduh sebagian (%1)</translation>
    </message>
</context>
</TS>
