<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="player.toggle.menu">
        <source>Putar/Jeda Tilawah</source>
        <translation>Putar/Jeda Tilawah</translation>
    </message>
    <message id="player.page.help">
        <source>Putar atau jeda tilawah halaman ini</source>
        <translation>Putar atau jeda tilawah halaman ini</translation>
    </message>
    <message id="player.play">
        <source>Putar</source>
        <translation>Putar</translation>
    </message>
    <message id="player.pause">
        <source>Jeda</source>
        <translation>Jeda</translation>
    </message>
    <message id="player.label">
        <source>Pemutar tilawah</source>
        <translation>Pemutar tilawah</translation>
    </message>
    <message id="player.previous">
        <source>Ayat sebelumnya</source>
        <translation>Ayat sebelumnya</translation>
    </message>
    <message id="player.next">
        <source>Ayat berikutnya</source>
        <translation>Ayat berikutnya</translation>
    </message>
    <message id="player.close">
        <source>Tutup pemutar</source>
        <translation>Tutup pemutar</translation>
    </message>
    <message id="player.reciter">
        <source>Qari</source>
        <translation>Qari</translation>
    </message>
    <message id="player.progress">
        <source>Kemajuan surah</source>
        <translation>Kemajuan surah</translation>
    </message>
    <message id="player.return">
        <source>Kembali</source>
        <translation>Kembali</translation>
    </message>
    <message id="player.return.label">
        <source>Kembali ke halaman yang dibacakan</source>
        <translation>Kembali ke halaman yang dibacakan</translation>
    </message>
    <message id="player.speed.label">
        <source>Kecepatan: %1</source>
        <translation>Kecepatan: %1</translation>
    </message>
    <message id="player.notice.notDownloaded">
        <source>Audio surah ini belum diunduh untuk qari ini.</source>
        <translation>Audio surah ini belum diunduh untuk qari ini.</translation>
    </message>
    <message id="player.notice.unavailable">
        <source>Audio murotal tidak tersedia di versi ini.</source>
        <translation>Audio murotal tidak tersedia di versi ini.</translation>
    </message>
    <message id="player.notice.nextSurah">
        <source>Audio surah berikutnya belum diunduh.</source>
        <translation>Audio surah berikutnya belum diunduh.</translation>
    </message>
    <message id="player.notice.nextSurah.unavailable">
        <source>Audio murotal surah berikutnya tidak tersedia di versi ini.</source>
        <translation>Audio murotal surah berikutnya tidak tersedia di versi ini.</translation>
    </message>
    <message id="player.notice.noTiming">
        <source>Data waktu tilawah untuk surah ini tidak tersedia.</source>
        <translation>Data waktu tilawah untuk surah ini tidak tersedia.</translation>
    </message>
    <message id="player.notice.openDownloads">
        <source>Buka unduhan</source>
        <translation>Buka unduhan</translation>
    </message>
    <message id="menubar.openPage">
        <source>Buka halaman %1</source>
        <translation>Buka halaman %1</translation>
    </message>
    <message id="menubar.settings">
        <source>Pengaturan</source>
        <translation>Pengaturan</translation>
    </message>
    <message id="menubar.quit">
        <source>Keluar</source>
        <translation>Keluar</translation>
    </message>
</context>
</TS>
