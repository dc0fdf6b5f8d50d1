<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="player.toggle.menu">
        <source>Putar/Jeda Tilawah</source>
        <translation>Play/Pause Recitation</translation>
    </message>
    <message id="player.page.help">
        <source>Putar atau jeda tilawah halaman ini</source>
        <translation>Play or pause the recitation of this page</translation>
    </message>
    <message id="player.play">
        <source>Putar</source>
        <translation>Play</translation>
    </message>
    <message id="player.pause">
        <source>Jeda</source>
        <translation>Pause</translation>
    </message>
    <message id="player.label">
        <source>Pemutar tilawah</source>
        <translation>Recitation player</translation>
    </message>
    <message id="player.previous">
        <source>Ayat sebelumnya</source>
        <translation>Previous ayah</translation>
    </message>
    <message id="player.next">
        <source>Ayat berikutnya</source>
        <translation>Next ayah</translation>
    </message>
    <message id="player.close">
        <source>Tutup pemutar</source>
        <translation>Close player</translation>
    </message>
    <message id="player.reciter">
        <source>Qari</source>
        <translation>Reciter</translation>
    </message>
    <message id="player.progress">
        <source>Kemajuan surah</source>
        <translation>Surah progress</translation>
    </message>
    <message id="player.return">
        <source>Kembali</source>
        <translation>Back</translation>
    </message>
    <message id="player.return.label">
        <source>Kembali ke halaman yang dibacakan</source>
        <translation>Back to the page being recited</translation>
    </message>
    <message id="player.speed.label">
        <source>Kecepatan: %1</source>
        <translation>Speed: %1</translation>
    </message>
    <message id="player.notice.notDownloaded">
        <source>Audio surah ini belum diunduh untuk qari ini.</source>
        <translation>This surah's audio has not been downloaded for this reciter.</translation>
    </message>
    <message id="player.notice.unavailable">
        <source>Audio murotal tidak tersedia di versi ini.</source>
        <translation>Recitation audio is not available in this build.</translation>
    </message>
    <message id="player.notice.nextSurah">
        <source>Audio surah berikutnya belum diunduh.</source>
        <translation>The next surah's audio has not been downloaded.</translation>
    </message>
    <message id="player.notice.nextSurah.unavailable">
        <source>Audio murotal surah berikutnya tidak tersedia di versi ini.</source>
        <translation>The next surah's recitation audio is not available in this build.</translation>
    </message>
    <message id="player.notice.noTiming">
        <source>Data waktu tilawah untuk surah ini tidak tersedia.</source>
        <translation>Recitation timing for this surah is not available.</translation>
    </message>
    <message id="player.notice.openDownloads">
        <source>Buka unduhan</source>
        <translation>Open downloads</translation>
    </message>
    <message id="menubar.openPage">
        <source>Buka halaman %1</source>
        <translation>Open page %1</translation>
    </message>
    <message id="menubar.settings">
        <source>Pengaturan</source>
        <translation>Settings</translation>
    </message>
    <message id="menubar.quit">
        <source>Keluar</source>
        <translation>Quit</translation>
    </message>
</context>
</TS>
