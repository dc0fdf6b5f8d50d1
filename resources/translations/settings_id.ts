<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="settings.downloads.mushaf.installed">
        <source>Terpasang · %1</source>
        <translation>Terpasang · %1</translation>
    </message>
    <message id="settings.downloads.mushaf.notInstalled">
        <source>Belum diunduh</source>
        <translation>Belum diunduh</translation>
    </message>
    <message id="settings.downloads.mushaf.partial">
        <source>Terunduh sebagian (%1)</source>
        <translation>Terunduh sebagian (%1)</translation>
    </message>
    <message id="settings.window.title">
        <source>Pengaturan</source>
        <translation>Pengaturan</translation>
    </message>
    <message id="settings.tab.general">
        <source>Umum</source>
        <translation>Umum</translation>
    </message>
    <message id="settings.tab.downloads">
        <source>Unduhan</source>
        <translation>Unduhan</translation>
    </message>
    <message id="settings.tab.sources">
        <source>Sumber Data</source>
        <translation>Sumber Data</translation>
    </message>
    <message id="settings.tab.about">
        <source>Tentang</source>
        <translation>Tentang</translation>
    </message>
    <message id="settings.general.language">
        <source>BAHASA ANTARMUKA</source>
        <translation>BAHASA ANTARMUKA</translation>
    </message>
    <message id="settings.general.language.system">
        <source>Ikuti sistem</source>
        <translation>Ikuti sistem</translation>
    </message>
    <message id="settings.general.language.hint">
        <source>Bahasa baru dipakai saat Tarvilo dibuka ulang.</source>
        <translation>Bahasa baru dipakai saat Tarvilo dibuka ulang.</translation>
    </message>
    <message id="settings.general.language.relaunchFailed">
        <source>Tarvilo tidak dapat dibuka ulang. Tutup lalu buka kembali secara manual.</source>
        <translation>Tarvilo tidak dapat dibuka ulang. Tutup lalu buka kembali secara manual.</translation>
    </message>
    <message id="settings.general.language.relaunch">
        <source>Buka ulang sekarang</source>
        <translation>Buka ulang sekarang</translation>
    </message>
    <message id="settings.general.translation">
        <source>TERJEMAHAN</source>
        <translation>TERJEMAHAN</translation>
    </message>
    <message id="settings.general.translation.hint">
        <source>Terjemahan yang belum terpasang diunduh lewat tab Sumber Data.</source>
        <translation>Terjemahan yang belum terpasang diunduh lewat tab Sumber Data.</translation>
    </message>
    <message id="settings.general.aaNote">
        <source>Ukuran huruf, tampilan halaman dan edisi mushaf diatur dari menu Aa di jendela baca.</source>
        <translation>Ukuran huruf, tampilan halaman dan edisi mushaf diatur dari menu Aa di jendela baca.</translation>
    </message>
    <message id="settings.downloads.storage.title">
        <source>Penyimpanan</source>
        <translation>Penyimpanan</translation>
    </message>
    <message id="settings.downloads.storage.empty">
        <source>Belum ada data yang disimpan.</source>
        <translation>Belum ada data yang disimpan.</translation>
    </message>
    <message id="settings.downloads.storage.mushaf">
        <source>Data mushaf</source>
        <translation>Data mushaf</translation>
    </message>
    <message id="settings.downloads.storage.translations">
        <source>Terjemahan</source>
        <translation>Terjemahan</translation>
    </message>
    <message id="settings.downloads.storage.library">
        <source>Penanda &amp; catatan</source>
        <translation>Penanda &amp; catatan</translation>
    </message>
    <message id="settings.downloads.storage.searchIndex">
        <source>Indeks pencarian</source>
        <translation>Indeks pencarian</translation>
    </message>
    <message id="settings.downloads.storage.audio">
        <source>Audio murotal</source>
        <translation>Audio murotal</translation>
    </message>
    <message id="settings.downloads.mushaf.title">
        <source>EDISI MUSHAF</source>
        <translation>EDISI MUSHAF</translation>
    </message>
    <message id="settings.downloads.audio.title">
        <source>AUDIO MUROTAL</source>
        <translation>AUDIO MUROTAL</translation>
    </message>
    <message id="settings.downloads.audio.empty">
        <source>Audio murotal tidak dapat diunduh di versi ini.</source>
        <translation>Audio murotal tidak dapat diunduh di versi ini.</translation>
    </message>
    <message id="settings.sources.intro">
        <source>Versi setiap data yang terpasang di perangkat ini, dan pemeriksaan pembaruan terjemahan.</source>
        <translation>Versi setiap data yang terpasang di perangkat ini, dan pemeriksaan pembaruan terjemahan.</translation>
    </message>
    <message id="settings.sources.notInstalled">
        <source>Belum terpasang</source>
        <translation>Belum terpasang</translation>
    </message>
    <message id="settings.sources.mushaf.title">
        <source>Teks &amp; tata letak mushaf</source>
        <translation>Teks &amp; tata letak mushaf</translation>
    </message>
    <message id="settings.sources.mushaf.origin">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="settings.sources.mushaf.versionNote">
        <source>Versi: 8 digit pertama MD5 berkas sumber.</source>
        <translation>Versi: 8 digit pertama MD5 berkas sumber.</translation>
    </message>
    <message id="settings.sources.surahInfo.title">
        <source>Pengantar surah</source>
        <translation>Pengantar surah</translation>
    </message>
    <message id="settings.sources.surahInfo.origin">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="settings.sources.recitation.title">
        <source>Data waktu murotal</source>
        <translation>Data waktu murotal</translation>
    </message>
    <message id="settings.sources.recitation.origin">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="settings.sources.recitation.download">
        <source>Audio murotal diunduh per qari di tab Unduhan.</source>
        <translation>Audio murotal diunduh per qari di tab Unduhan.</translation>
    </message>
    <message id="settings.sources.recitation.unavailable">
        <source>Audio murotal tidak tersedia di versi ini.</source>
        <translation>Audio murotal tidak tersedia di versi ini.</translation>
    </message>
    <message id="settings.sources.version">
        <source>Versi %1</source>
        <translation>Versi %1</translation>
    </message>
    <message id="settings.sources.check">
        <source>Periksa pembaruan</source>
        <translation>Periksa pembaruan</translation>
    </message>
    <message id="settings.sources.checking">
        <source>Memeriksa…</source>
        <translation>Memeriksa…</translation>
    </message>
    <message id="settings.sources.cancel">
        <source>Batalkan</source>
        <translation>Batalkan</translation>
    </message>
    <message id="settings.sources.network">
        <source>Pemeriksaan memakai koneksi internet ke QuranEnc.</source>
        <translation>Pemeriksaan memakai koneksi internet ke QuranEnc.</translation>
    </message>
    <message id="settings.sources.unavailable">
        <source>Pemeriksaan terjemahan tidak tersedia.</source>
        <translation>Pemeriksaan terjemahan tidak tersedia.</translation>
    </message>
    <message id="settings.sources.updated">
        <source>%1 terjemahan diperbarui.</source>
        <translation>%1 terjemahan diperbarui.</translation>
    </message>
    <message id="settings.sources.upToDate">
        <source>Semua terjemahan sudah terbaru.</source>
        <translation>Semua terjemahan sudah terbaru.</translation>
    </message>
    <message id="settings.sources.failed">
        <source>Pemeriksaan gagal. Coba lagi nanti.</source>
        <translation>Pemeriksaan gagal. Coba lagi nanti.</translation>
    </message>
    <message id="settings.sources.cancelled">
        <source>Pemeriksaan dibatalkan.</source>
        <translation>Pemeriksaan dibatalkan.</translation>
    </message>
    <message id="settings.sources.progress.versions">
        <source>Memeriksa versi…</source>
        <translation>Memeriksa versi…</translation>
    </message>
    <message id="settings.sources.progress.downloading">
        <source>Mengunduh %1 (%2 dari %3)…</source>
        <translation>Mengunduh %1 (%2 dari %3)…</translation>
    </message>
    <message id="settings.sources.neverChecked">
        <source>Belum pernah diperiksa.</source>
        <translation>Belum pernah diperiksa.</translation>
    </message>
    <message id="settings.sources.lastChecked">
        <source>Terakhir diperiksa: %1</source>
        <translation>Terakhir diperiksa: %1</translation>
    </message>
    <message id="update.menu.check">
        <source>Periksa Pembaruan…</source>
        <translation>Periksa Pembaruan…</translation>
    </message>
    <message id="update.menu.available">
        <source>Unduh Tarvilo %1…</source>
        <translation>Unduh Tarvilo %1…</translation>
    </message>
    <message id="update.title">
        <source>Pembaruan aplikasi</source>
        <translation>Pembaruan aplikasi</translation>
    </message>
    <message id="update.check">
        <source>Periksa</source>
        <translation>Periksa</translation>
    </message>
    <message id="update.checking">
        <source>Memeriksa…</source>
        <translation>Memeriksa…</translation>
    </message>
    <message id="update.openDownload">
        <source>Buka halaman unduhan</source>
        <translation>Buka halaman unduhan</translation>
    </message>
    <message id="update.auto">
        <source>Periksa otomatis setiap hari</source>
        <translation>Periksa otomatis setiap hari</translation>
    </message>
    <message id="update.auto.hint">
        <source>Tarvilo hanya memberi tahu; unduhan tetap Anda yang memulai.</source>
        <translation>Tarvilo hanya memberi tahu; unduhan tetap Anda yang memulai.</translation>
    </message>
    <message id="update.unavailable">
        <source>Pembaruan tidak dapat diperiksa di versi ini.</source>
        <translation>Pembaruan tidak dapat diperiksa di versi ini.</translation>
    </message>
    <message id="update.status.available">
        <source>Versi %1 tersedia</source>
        <translation>Versi %1 tersedia</translation>
    </message>
    <message id="update.status.upToDate">
        <source>Tarvilo sudah versi terbaru</source>
        <translation>Tarvilo sudah versi terbaru</translation>
    </message>
    <message id="update.status.failed">
        <source>Pembaruan tidak dapat diperiksa</source>
        <translation>Pembaruan tidak dapat diperiksa</translation>
    </message>
    <message id="update.status.installed">
        <source>Terpasang: versi %1</source>
        <translation>Terpasang: versi %1</translation>
    </message>
    <message id="about.title">
        <source>Tarvilo</source>
        <translation>Tarvilo</translation>
    </message>
    <message id="about.version">
        <source>Versi %1</source>
        <translation>Versi %1</translation>
    </message>
    <message id="about.tagline">
        <source>Membaca Al-Qur’an halaman demi halaman, seperti mushaf cetak.</source>
        <translation>Membaca Al-Qur’an halaman demi halaman, seperti mushaf cetak.</translation>
    </message>
    <message id="about.qul.title">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="about.qul.body">
        <source>Teks Al-Qur’an, tata letak halaman, huruf per halaman, tafsir, pengantar surah, morfologi, tajwid dan waktu murotal berasal dari ekspor QUL.</source>
        <translation>Teks Al-Qur’an, tata letak halaman, huruf per halaman, tafsir, pengantar surah, morfologi, tajwid dan waktu murotal berasal dari ekspor QUL.</translation>
    </message>
    <message id="about.qul.download">
        <source>Edisi Madinah 1441 H diunduh dari arsip QUL bila dipilih.</source>
        <translation>Edisi Madinah 1441 H diunduh dari arsip QUL bila dipilih.</translation>
    </message>
    <message id="about.qul.status">
        <source>Setiap berkas diperiksa dengan daftar MD5 sebelum dipasang.</source>
        <translation>Setiap berkas diperiksa dengan daftar MD5 sebelum dipasang.</translation>
    </message>
    <message id="about.quranenc.title">
        <source>Terjemahan QuranEnc</source>
        <translation>Terjemahan QuranEnc</translation>
    </message>
    <message id="about.quranenc.body">
        <source>Terjemahan bahasa Indonesia diunduh dari QuranEnc sesuai permintaan.</source>
        <translation>Terjemahan bahasa Indonesia diunduh dari QuranEnc sesuai permintaan.</translation>
    </message>
    <message id="about.fonts.title">
        <source>Huruf</source>
        <translation>Huruf</translation>
    </message>
    <message id="about.fonts.body">
        <source>Huruf antarmuka dan logo yang dibawa aplikasi:</source>
        <translation>Huruf antarmuka dan logo yang dibawa aplikasi:</translation>
    </message>
    <message id="about.fonts.source">
        <source>Sumber</source>
        <translation>Sumber</translation>
    </message>
</context>
</TS>
