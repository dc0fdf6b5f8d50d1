<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="reciter.qariA.name">
        <source>Qari A</source>
        <translation>Reciter A</translation>
    </message>
    <message id="reciter.qariB.name">
        <source>Qari B</source>
        <translation>Reciter B</translation>
    </message>
    <message id="reciter.qariC.name">
        <source>Qari C</source>
        <translation>Reciter C</translation>
    </message>
    <message id="reciter.style.murattal">
        <source>Murattal</source>
        <translation>Murattal</translation>
    </message>
    <message id="reciter.style.muallim">
        <source>Muallim (pengajaran)</source>
        <translation>Muallim (teaching)</translation>
    </message>
    <message id="reciter.default">
        <source>Qari bawaan</source>
        <translation>Default reciter</translation>
    </message>
    <message id="reciter.status.downloading">
        <source>Mengunduh… %1%</source>
        <translation>Downloading… %1%</translation>
    </message>
    <message id="reciter.status.notDownloaded">
        <source>Belum diunduh</source>
        <translation>Not downloaded</translation>
    </message>
    <message id="reciter.status.complete">
        <source>Terunduh lengkap</source>
        <translation>Downloaded</translation>
    </message>
    <message id="reciter.status.partial">
        <source>%1 dari %2 surah</source>
        <translation>%1 of %2 surahs</translation>
    </message>
    <message id="reciter.error.verification">
        <source>Berkas surah %1 rusak. Coba unduh lagi.</source>
        <translation>The file of surah %1 is damaged. Try downloading again.</translation>
    </message>
    <message id="reciter.error.network">
        <source>Surah %1 gagal diunduh. Periksa koneksi, lalu lanjutkan.</source>
        <translation>Surah %1 could not be downloaded. Check the connection, then resume.</translation>
    </message>
    <message id="reciter.error.storage">
        <source>Berkas audio tidak dapat disimpan atau dihapus.</source>
        <translation>The audio files could not be saved or deleted.</translation>
    </message>
    <message id="reciter.error.dataMissing.bundled">
        <source>Daftar audio qari ini tidak tersedia di aplikasi.</source>
        <translation>This reciter’s audio list is not part of the application.</translation>
    </message>
    <message id="reciter.action.download">
        <source>Unduh</source>
        <translation>Download</translation>
    </message>
    <message id="reciter.action.resume">
        <source>Lanjutkan</source>
        <translation>Resume</translation>
    </message>
    <message id="reciter.action.cancel">
        <source>Batal</source>
        <translation>Cancel</translation>
    </message>
    <message id="reciter.action.delete">
        <source>Hapus</source>
        <translation>Delete</translation>
    </message>
    <message id="reciter.delete.confirm.title">
        <source>Hapus audio %1?</source>
        <translation>Delete the audio of %1?</translation>
    </message>
    <message id="reciter.delete.confirm.message">
        <source>Berkas audio qari ini dihapus dari perangkat. Anda dapat mengunduhnya lagi kapan saja.</source>
        <translation>This reciter’s audio files are removed from this computer. You can download them again at any time.</translation>
    </message>
</context>
</TS>
