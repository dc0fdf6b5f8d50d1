<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="reciter.qariA.name">
        <source>Qari A</source>
        <translation>Qari A</translation>
    </message>
    <message id="reciter.qariB.name">
        <source>Qari B</source>
        <translation>Qari B</translation>
    </message>
    <message id="reciter.qariC.name">
        <source>Qari C</source>
        <translation>Qari C</translation>
    </message>
    <message id="reciter.style.murattal">
        <source>Murattal</source>
        <translation>Murattal</translation>
    </message>
    <message id="reciter.style.muallim">
        <source>Muallim (pengajaran)</source>
        <translation>Muallim (pengajaran)</translation>
    </message>
    <message id="reciter.default">
        <source>Qari bawaan</source>
        <translation>Qari bawaan</translation>
    </message>
    <message id="reciter.status.downloading">
        <source>Mengunduh… %1%</source>
        <translation>Mengunduh… %1%</translation>
    </message>
    <message id="reciter.status.notDownloaded">
        <source>Belum diunduh</source>
        <translation>Belum diunduh</translation>
    </message>
    <message id="reciter.status.complete">
        <source>Terunduh lengkap</source>
        <translation>Terunduh lengkap</translation>
    </message>
    <message id="reciter.status.partial">
        <source>%1 dari %2 surah</source>
        <translation>%1 dari %2 surah</translation>
    </message>
    <message id="reciter.error.verification">
        <source>Berkas surah %1 rusak. Coba unduh lagi.</source>
        <translation>Berkas surah %1 rusak. Coba unduh lagi.</translation>
    </message>
    <message id="reciter.error.network">
        <source>Surah %1 gagal diunduh. Periksa koneksi, lalu lanjutkan.</source>
        <translation>Surah %1 gagal diunduh. Periksa koneksi, lalu lanjutkan.</translation>
    </message>
    <message id="reciter.error.storage">
        <source>Berkas audio tidak dapat disimpan atau dihapus.</source>
        <translation>Berkas audio tidak dapat disimpan atau dihapus.</translation>
    </message>
    <message id="reciter.error.dataMissing.bundled">
        <source>Daftar audio qari ini tidak tersedia di aplikasi.</source>
        <translation>Daftar audio qari ini tidak tersedia di aplikasi.</translation>
    </message>
    <message id="reciter.action.download">
        <source>Unduh</source>
        <translation>Unduh</translation>
    </message>
    <message id="reciter.action.resume">
        <source>Lanjutkan</source>
        <translation>Lanjutkan</translation>
    </message>
    <message id="reciter.action.cancel">
        <source>Batal</source>
        <translation>Batal</translation>
    </message>
    <message id="reciter.action.delete">
        <source>Hapus</source>
        <translation>Hapus</translation>
    </message>
    <message id="reciter.delete.confirm.title">
        <source>Hapus audio %1?</source>
        <translation>Hapus audio %1?</translation>
    </message>
    <message id="reciter.delete.confirm.message">
        <source>Berkas audio qari ini dihapus dari perangkat. Anda dapat mengunduhnya lagi kapan saja.</source>
        <translation>Berkas audio qari ini dihapus dari perangkat. Anda dapat mengunduhnya lagi kapan saja.</translation>
    </message>
</context>
</TS>
