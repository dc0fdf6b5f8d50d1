<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="app.name">
        <source>Tarvilo</source>
        <translation>Tarvilo</translation>
    </message>
</context>
</TS>
