<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="app.instance.queued">
        <source>Tarvilo sedang berjalan tetapi belum menjawab; permintaan Anda akan dibuka begitu ia menjawab.</source>
        <translation>Tarvilo is running but not answering yet; your request opens as soon as it does.</translation>
    </message>
    <message id="app.instance.busy">
        <source>Tarvilo sedang berjalan tetapi tidak menerima permintaan. Tutup Tarvilo lalu coba lagi.</source>
        <translation>Tarvilo is running but takes no requests. Quit Tarvilo and try again.</translation>
    </message>
</context>
</TS>
