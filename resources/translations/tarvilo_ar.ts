<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="app.name">
        <source>Tarvilo</source>
        <translation>ترفيلو</translation>
    </message>
</context>
</TS>
