<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="commandLine.usage">
        <source>Pemakaian: %1 [TAUTAN | AKSI]</source>
        <translation>Usage: %1 [LINK | ACTION]</translation>
    </message>
    <message id="commandLine.summary">
        <source>Membuka pembaca Al-Qur'an, atau meneruskan tautan atau aksi ke pembaca yang sudah berjalan.</source>
        <translation>Opens the Quran reader, or hands the link or action to the reader that is already running.</translation>
    </message>
    <message id="commandLine.link">
        <source>membuka tautan tarvilo:, misalnya tarvilo://ayah/2/255</source>
        <translation>opens a tarvilo: link, such as tarvilo://ayah/2/255</translation>
    </message>
    <message id="commandLine.continueReading">
        <source>melanjutkan bacaan dari posisi terakhir</source>
        <translation>continues reading where you left off</translation>
    </message>
    <message id="commandLine.openAyah">
        <source>menanyakan ayat yang ingin dibuka, lalu membukanya</source>
        <translation>asks which ayah to open, then opens it</translation>
    </message>
    <message id="commandLine.help">
        <source>menampilkan bantuan ini</source>
        <translation>shows this help</translation>
    </message>
    <message id="commandLine.version">
        <source>menampilkan versi</source>
        <translation>shows the version</translation>
    </message>
    <message id="commandLine.qtOptions">
        <source>Opsi standar Qt (misalnya -platform atau -style) diteruskan ke Qt.</source>
        <translation>Qt's standard options (such as -platform or -style) are passed on to Qt.</translation>
    </message>
    <message id="commandLine.error.unknownOption">
        <source>opsi tidak dikenal “%1”</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message id="commandLine.error.missingValue">
        <source>opsi “%1” memerlukan nilai</source>
        <translation>option “%1” needs a value</translation>
    </message>
    <message id="commandLine.error.notALink">
        <source>“%1” bukan tautan tarvilo: dan bukan opsi</source>
        <translation>“%1” is neither a tarvilo: link nor an option</translation>
    </message>
    <message id="commandLine.error.invalidLink">
        <source>“%1” bukan tautan tarvilo: yang sah</source>
        <translation>“%1” is not a valid tarvilo: link</translation>
    </message>
    <message id="commandLine.error.notText">
        <source>argumen ke-%1 bukan teks UTF-8</source>
        <translation>argument %1 is not UTF-8 text</translation>
    </message>
    <message id="commandLine.error.secondRequest">
        <source>“%1” adalah tautan atau aksi kedua: berikan satu saja</source>
        <translation>“%1” is a second link or action: give only one</translation>
    </message>
    <message id="commandLine.error.hint">
        <source>Jalankan “%1 --help” untuk melihat bentuk yang diterima.</source>
        <translation>Run “%1 --help” to see the accepted forms.</translation>
    </message>
</context>
</TS>
