<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="settings.downloads.mushaf.installed">
        <source>Terpasang · %1</source>
        <translation>Installed · %1</translation>
    </message>
    <message id="settings.downloads.mushaf.notInstalled">
        <source>Belum diunduh</source>
        <translation>Not downloaded</translation>
    </message>
    <message id="settings.downloads.mushaf.partial">
        <source>Terunduh sebagian (%1)</source>
        <translation>Partly downloaded (%1)</translation>
    </message>
    <message id="settings.window.title">
        <source>Pengaturan</source>
        <translation>Settings</translation>
    </message>
    <message id="settings.tab.general">
        <source>Umum</source>
        <translation>General</translation>
    </message>
    <message id="settings.tab.downloads">
        <source>Unduhan</source>
        <translation>Downloads</translation>
    </message>
    <message id="settings.tab.sources">
        <source>Sumber Data</source>
        <translation>Data sources</translation>
    </message>
    <message id="settings.tab.about">
        <source>Tentang</source>
        <translation>About</translation>
    </message>
    <message id="settings.general.language">
        <source>BAHASA ANTARMUKA</source>
        <translation>INTERFACE LANGUAGE</translation>
    </message>
    <message id="settings.general.language.system">
        <source>Ikuti sistem</source>
        <translation>Follow the system</translation>
    </message>
    <message id="settings.general.language.hint">
        <source>Bahasa baru dipakai saat Tarvilo dibuka ulang.</source>
        <translation>The new language is used once Tarvilo starts again.</translation>
    </message>
    <message id="settings.general.language.relaunchFailed">
        <source>Tarvilo tidak dapat dibuka ulang. Tutup lalu buka kembali secara manual.</source>
        <translation>Tarvilo could not be restarted. Quit it and open it again yourself.</translation>
    </message>
    <message id="settings.general.language.relaunch">
        <source>Buka ulang sekarang</source>
        <translation>Restart now</translation>
    </message>
    <message id="settings.general.translation">
        <source>TERJEMAHAN</source>
        <translation>TRANSLATION</translation>
    </message>
    <message id="settings.general.translation.hint">
        <source>Terjemahan yang belum terpasang diunduh lewat tab Sumber Data.</source>
        <translation>Translations that are not installed are downloaded from the Data sources tab.</translation>
    </message>
    <message id="settings.general.aaNote">
        <source>Ukuran huruf, tampilan halaman dan edisi mushaf diatur dari menu Aa di jendela baca.</source>
        <translation>Font size, page display and mushaf edition are set from the Aa menu of the reading window.</translation>
    </message>
    <message id="settings.downloads.storage.title">
        <source>Penyimpanan</source>
        <translation>Storage</translation>
    </message>
    <message id="settings.downloads.storage.empty">
        <source>Belum ada data yang disimpan.</source>
        <translation>Nothing is stored yet.</translation>
    </message>
    <message id="settings.downloads.storage.mushaf">
        <source>Data mushaf</source>
        <translation>Mushaf data</translation>
    </message>
    <message id="settings.downloads.storage.translations">
        <source>Terjemahan</source>
        <translation>Translations</translation>
    </message>
    <message id="settings.downloads.storage.library">
        <source>Penanda &amp; catatan</source>
        <translation>Bookmarks &amp; notes</translation>
    </message>
    <message id="settings.downloads.storage.searchIndex">
        <source>Indeks pencarian</source>
        <translation>Search index</translation>
    </message>
    <message id="settings.downloads.storage.audio">
        <source>Audio murotal</source>
        <translation>Recitation audio</translation>
    </message>
    <message id="settings.downloads.mushaf.title">
        <source>EDISI MUSHAF</source>
        <translation>MUSHAF EDITION</translation>
    </message>
    <message id="settings.downloads.audio.title">
        <source>AUDIO MUROTAL</source>
        <translation>RECITATION AUDIO</translation>
    </message>
    <message id="settings.downloads.audio.empty">
        <source>Audio murotal tidak dapat diunduh di versi ini.</source>
        <translation>Recitation audio cannot be downloaded in this build.</translation>
    </message>
    <message id="settings.sources.intro">
        <source>Versi setiap data yang terpasang di perangkat ini, dan pemeriksaan pembaruan terjemahan.</source>
        <translation>The version of every dataset installed on this computer, and the check for translation updates.</translation>
    </message>
    <message id="settings.sources.notInstalled">
        <source>Belum terpasang</source>
        <translation>Not installed</translation>
    </message>
    <message id="settings.sources.mushaf.title">
        <source>Teks &amp; tata letak mushaf</source>
        <translation>Mushaf text &amp; layout</translation>
    </message>
    <message id="settings.sources.mushaf.origin">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="settings.sources.mushaf.versionNote">
        <source>Versi: 8 digit pertama MD5 berkas sumber.</source>
        <translation>Version: the first 8 digits of the source file’s MD5.</translation>
    </message>
    <message id="settings.sources.surahInfo.title">
        <source>Pengantar surah</source>
        <translation>Surah introductions</translation>
    </message>
    <message id="settings.sources.surahInfo.origin">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="settings.sources.recitation.title">
        <source>Data waktu murotal</source>
        <translation>Recitation timing data</translation>
    </message>
    <message id="settings.sources.recitation.origin">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="settings.sources.recitation.download">
        <source>Audio murotal diunduh per qari di tab Unduhan.</source>
        <translation>Recitation audio is downloaded per reciter in the Downloads tab.</translation>
    </message>
    <message id="settings.sources.recitation.unavailable">
        <source>Audio murotal tidak tersedia di versi ini.</source>
        <translation>Recitation audio is not available in this build.</translation>
    </message>
    <message id="settings.sources.version">
        <source>Versi %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="settings.sources.check">
        <source>Periksa pembaruan</source>
        <translation>Check for updates</translation>
    </message>
    <message id="settings.sources.checking">
        <source>Memeriksa…</source>
        <translation>Checking…</translation>
    </message>
    <message id="settings.sources.cancel">
        <source>Batalkan</source>
        <translation>Cancel</translation>
    </message>
    <message id="settings.sources.network">
        <source>Pemeriksaan memakai koneksi internet ke QuranEnc.</source>
        <translation>The check connects to QuranEnc over the internet.</translation>
    </message>
    <message id="settings.sources.unavailable">
        <source>Pemeriksaan terjemahan tidak tersedia.</source>
        <translation>The translation check is not available.</translation>
    </message>
    <message id="settings.sources.updated">
        <source>%1 terjemahan diperbarui.</source>
        <translation>%1 translations updated.</translation>
    </message>
    <message id="settings.sources.upToDate">
        <source>Semua terjemahan sudah terbaru.</source>
        <translation>All translations are up to date.</translation>
    </message>
    <message id="settings.sources.failed">
        <source>Pemeriksaan gagal. Coba lagi nanti.</source>
        <translation>The check failed. Try again later.</translation>
    </message>
    <message id="settings.sources.cancelled">
        <source>Pemeriksaan dibatalkan.</source>
        <translation>The check was cancelled.</translation>
    </message>
    <message id="settings.sources.progress.versions">
        <source>Memeriksa versi…</source>
        <translation>Checking versions…</translation>
    </message>
    <message id="settings.sources.progress.downloading">
        <source>Mengunduh %1 (%2 dari %3)…</source>
        <translation>Downloading %1 (%2 of %3)…</translation>
    </message>
    <message id="settings.sources.neverChecked">
        <source>Belum pernah diperiksa.</source>
        <translation>Never checked.</translation>
    </message>
    <message id="settings.sources.lastChecked">
        <source>Terakhir diperiksa: %1</source>
        <translation>Last checked: %1</translation>
    </message>
    <message id="update.menu.check">
        <source>Periksa Pembaruan…</source>
        <translation>Check for Updates…</translation>
    </message>
    <message id="update.menu.available">
        <source>Unduh Tarvilo %1…</source>
        <translation>Download Tarvilo %1…</translation>
    </message>
    <message id="update.title">
        <source>Pembaruan aplikasi</source>
        <translation>Application updates</translation>
    </message>
    <message id="update.check">
        <source>Periksa</source>
        <translation>Check</translation>
    </message>
    <message id="update.checking">
        <source>Memeriksa…</source>
        <translation>Checking…</translation>
    </message>
    <message id="update.openDownload">
        <source>Buka halaman unduhan</source>
        <translation>Open the download page</translation>
    </message>
    <message id="update.auto">
        <source>Periksa otomatis setiap hari</source>
        <translation>Check automatically every day</translation>
    </message>
    <message id="update.auto.hint">
        <source>Tarvilo hanya memberi tahu; unduhan tetap Anda yang memulai.</source>
        <translation>Tarvilo only tells you; you start the download yourself.</translation>
    </message>
    <message id="update.unavailable">
        <source>Pembaruan tidak dapat diperiksa di versi ini.</source>
        <translation>Updates cannot be checked in this build.</translation>
    </message>
    <message id="update.status.available">
        <source>Versi %1 tersedia</source>
        <translation>Version %1 is available</translation>
    </message>
    <message id="update.status.upToDate">
        <source>Tarvilo sudah versi terbaru</source>
        <translation>Tarvilo is up to date</translation>
    </message>
    <message id="update.status.failed">
        <source>Pembaruan tidak dapat diperiksa</source>
        <translation>Updates could not be checked</translation>
    </message>
    <message id="update.status.installed">
        <source>Terpasang: versi %1</source>
        <translation>Installed: version %1</translation>
    </message>
    <message id="about.title">
        <source>Tarvilo</source>
        <translation>Tarvilo</translation>
    </message>
    <message id="about.version">
        <source>Versi %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="about.tagline">
        <source>Membaca Al-Qur’an halaman demi halaman, seperti mushaf cetak.</source>
        <translation>Reading the Quran page by page, as the printed mushaf lays it out.</translation>
    </message>
    <message id="about.qul.title">
        <source>Quranic Universal Library</source>
        <translation>Quranic Universal Library</translation>
    </message>
    <message id="about.qul.body">
        <source>Teks Al-Qur’an, tata letak halaman, huruf per halaman, tafsir, pengantar surah, morfologi, tajwid dan waktu murotal berasal dari ekspor QUL.</source>
        <translation>The Quran text, page layouts, page fonts, tafsir, surah introductions, morphology, tajweed and recitation timings come from the QUL exports.</translation>
    </message>
    <message id="about.qul.download">
        <source>Edisi Madinah 1441 H diunduh dari arsip QUL bila dipilih.</source>
        <translation>The Madinah 1441 H edition is downloaded from the QUL archives when chosen.</translation>
    </message>
    <message id="about.qul.status">
        <source>Setiap berkas diperiksa dengan daftar MD5 sebelum dipasang.</source>
        <translation>Every file is checked against a list of MD5 digests before it is installed.</translation>
    </message>
    <message id="about.quranenc.title">
        <source>Terjemahan QuranEnc</source>
        <translation>QuranEnc translations</translation>
    </message>
    <message id="about.quranenc.body">
        <source>Terjemahan bahasa Indonesia diunduh dari QuranEnc sesuai permintaan.</source>
        <translation>The Indonesian translations are downloaded from QuranEnc on request.</translation>
    </message>
    <message id="about.fonts.title">
        <source>Huruf</source>
        <translation>Fonts</translation>
    </message>
    <message id="about.fonts.body">
        <source>Huruf antarmuka dan logo yang dibawa aplikasi:</source>
        <translation>The interface and logo fonts shipped with the application:</translation>
    </message>
    <message id="about.fonts.source">
        <source>Sumber</source>
        <translation>Source</translation>
    </message>
</context>
</TS>
