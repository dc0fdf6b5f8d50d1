<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="common.close">
        <source>Tutup</source>
        <translation>Tutup</translation>
    </message>
</context>
</TS>
