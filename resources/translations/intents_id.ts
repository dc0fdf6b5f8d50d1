<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="intent.continue.title">
        <source>Lanjutkan Membaca</source>
        <translation>Lanjutkan Membaca</translation>
    </message>
    <message id="intent.openAyah.title">
        <source>Buka Ayat</source>
        <translation>Buka Ayat</translation>
    </message>
    <message id="intent.openAyah.reference">
        <source>Rujukan</source>
        <translation>Rujukan</translation>
    </message>
    <message id="intent.openAyah.referenceDialog">
        <source>Ayat atau surah mana yang ingin dibuka? Misalnya 2:255 atau Yasin.</source>
        <translation>Ayat atau surah mana yang ingin dibuka? Misalnya 2:255 atau Yasin.</translation>
    </message>
    <message id="intent.openAyah.open">
        <source>Buka</source>
        <translation>Buka</translation>
    </message>
    <message id="intent.cancel">
        <source>Batal</source>
        <translation>Batal</translation>
    </message>
    <message id="intent.error.emptyReference">
        <source>Tulis rujukan ayat atau nama surah.</source>
        <translation>Tulis rujukan ayat atau nama surah.</translation>
    </message>
    <message id="intent.error.unrecognizedReference">
        <source>Rujukan itu tidak dikenali.</source>
        <translation>Rujukan itu tidak dikenali.</translation>
    </message>
    <message id="intent.error.noData">
        <source>Data mushaf belum terpasang.</source>
        <translation>Data mushaf belum terpasang.</translation>
    </message>
    <message id="intent.error.noLastRead">
        <source>Belum ada posisi terakhir dibaca.</source>
        <translation>Belum ada posisi terakhir dibaca.</translation>
    </message>
</context>
</TS>
