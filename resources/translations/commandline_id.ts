<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="commandLine.usage">
        <source>Pemakaian: %1 [TAUTAN | AKSI]</source>
        <translation>Pemakaian: %1 [TAUTAN | AKSI]</translation>
    </message>
    <message id="commandLine.summary">
        <source>Membuka pembaca Al-Qur'an, atau meneruskan tautan atau aksi ke pembaca yang sudah berjalan.</source>
        <translation>Membuka pembaca Al-Qur'an, atau meneruskan tautan atau aksi ke pembaca yang sudah berjalan.</translation>
    </message>
    <message id="commandLine.link">
        <source>membuka tautan tarvilo:, misalnya tarvilo://ayah/2/255</source>
        <translation>membuka tautan tarvilo:, misalnya tarvilo://ayah/2/255</translation>
    </message>
    <message id="commandLine.continueReading">
        <source>melanjutkan bacaan dari posisi terakhir</source>
        <translation>melanjutkan bacaan dari posisi terakhir</translation>
    </message>
    <message id="commandLine.openAyah">
        <source>menanyakan ayat yang ingin dibuka, lalu membukanya</source>
        <translation>menanyakan ayat yang ingin dibuka, lalu membukanya</translation>
    </message>
    <message id="commandLine.help">
        <source>menampilkan bantuan ini</source>
        <translation>menampilkan bantuan ini</translation>
    </message>
    <message id="commandLine.version">
        <source>menampilkan versi</source>
        <translation>menampilkan versi</translation>
    </message>
    <message id="commandLine.qtOptions">
        <source>Opsi standar Qt (misalnya -platform atau -style) diteruskan ke Qt.</source>
        <translation>Opsi standar Qt (misalnya -platform atau -style) diteruskan ke Qt.</translation>
    </message>
    <message id="commandLine.error.unknownOption">
        <source>opsi tidak dikenal “%1”</source>
        <translation>opsi tidak dikenal “%1”</translation>
    </message>
    <message id="commandLine.error.missingValue">
        <source>opsi “%1” memerlukan nilai</source>
        <translation>opsi “%1” memerlukan nilai</translation>
    </message>
    <message id="commandLine.error.notALink">
        <source>“%1” bukan tautan tarvilo: dan bukan opsi</source>
        <translation>“%1” bukan tautan tarvilo: dan bukan opsi</translation>
    </message>
    <message id="commandLine.error.invalidLink">
        <source>“%1” bukan tautan tarvilo: yang sah</source>
        <translation>“%1” bukan tautan tarvilo: yang sah</translation>
    </message>
    <message id="commandLine.error.notText">
        <source>argumen ke-%1 bukan teks UTF-8</source>
        <translation>argumen ke-%1 bukan teks UTF-8</translation>
    </message>
    <message id="commandLine.error.secondRequest">
        <source>“%1” adalah tautan atau aksi kedua: berikan satu saja</source>
        <translation>“%1” adalah tautan atau aksi kedua: berikan satu saja</translation>
    </message>
    <message id="commandLine.error.hint">
        <source>Jalankan “%1 --help” untuk melihat bentuk yang diterima.</source>
        <translation>Jalankan “%1 --help” untuk melihat bentuk yang diterima.</translation>
    </message>
</context>
</TS>
