<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="intent.continue.title">
        <source>Lanjutkan Membaca</source>
        <translation>Continue Reading</translation>
    </message>
    <message id="intent.openAyah.title">
        <source>Buka Ayat</source>
        <translation>Open Ayah</translation>
    </message>
    <message id="intent.openAyah.reference">
        <source>Rujukan</source>
        <translation>Reference</translation>
    </message>
    <message id="intent.openAyah.referenceDialog">
        <source>Ayat atau surah mana yang ingin dibuka? Misalnya 2:255 atau Yasin.</source>
        <translation>Which ayah or surah would you like to open? For example 2:255 or Yasin.</translation>
    </message>
    <message id="intent.openAyah.open">
        <source>Buka</source>
        <translation>Open</translation>
    </message>
    <message id="intent.cancel">
        <source>Batal</source>
        <translation>Cancel</translation>
    </message>
    <message id="intent.error.emptyReference">
        <source>Tulis rujukan ayat atau nama surah.</source>
        <translation>Type an ayah reference or a surah name.</translation>
    </message>
    <message id="intent.error.unrecognizedReference">
        <source>Rujukan itu tidak dikenali.</source>
        <translation>That reference was not recognised.</translation>
    </message>
    <message id="intent.error.noData">
        <source>Data mushaf belum terpasang.</source>
        <translation>The mushaf data is not installed yet.</translation>
    </message>
    <message id="intent.error.noLastRead">
        <source>Belum ada posisi terakhir dibaca.</source>
        <translation>There is no last-read position yet.</translation>
    </message>
</context>
</TS>
