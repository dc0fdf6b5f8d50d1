<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="onboarding.menu.replay">
        <source>Tampilkan panduan awal</source>
        <translation>Show Welcome Guide</translation>
    </message>
    <message id="onboarding.splash.status">
        <source>Menyiapkan mushaf…</source>
        <translation>Preparing the mushaf…</translation>
    </message>
    <message id="onboarding.progress">
        <source>Langkah %1 dari %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message id="onboarding.mushaf.title">
        <source>Pilih mushaf</source>
        <translation>Choose your mushaf</translation>
    </message>
    <message id="onboarding.mushaf.subtitle">
        <source>Halaman akan tampil persis seperti mushaf cetak pilihan Anda. Pilihan ini bisa diubah kapan saja dari menu bacaan.</source>
        <translation>Pages look exactly like the printed mushaf you choose. You can change this at any time from the reading menu.</translation>
    </message>
    <message id="onboarding.mushaf.madinah1405">
        <source>Mushaf Madinah 1405 H</source>
        <translation>Madinah Mushaf 1405 AH</translation>
    </message>
    <message id="onboarding.mushaf.madinah1405.detail">
        <source>Rasm Utsmani, 604 halaman, 15 baris</source>
        <translation>Uthmani script, 604 pages, 15 lines</translation>
    </message>
    <message id="onboarding.mushaf.madinah1441">
        <source>Mushaf Madinah 1441 H</source>
        <translation>Madinah Mushaf 1441 AH</translation>
    </message>
    <message id="onboarding.mushaf.madinah1441.detail">
        <source>Cetakan baru dengan warna tajwid</source>
        <translation>The new print with tajweed colours</translation>
    </message>
    <message id="onboarding.mushaf.indopak15">
        <source>Mushaf IndoPak</source>
        <translation>IndoPak Mushaf</translation>
    </message>
    <message id="onboarding.mushaf.indopak15.detail">
        <source>Khat Nastaliq, 15 baris</source>
        <translation>Nastaleeq script, 15 lines</translation>
    </message>
    <message id="onboarding.option.unavailable">
        <source>Tidak tersedia</source>
        <translation>Not available</translation>
    </message>
    <message id="onboarding.translation.title">
        <source>Pilih terjemahan</source>
        <translation>Choose a translation</translation>
    </message>
    <message id="onboarding.translation.subtitle">
        <source>Terjemahan tampil saat Anda mengetuk sebuah ayat. Anda juga bisa membaca tanpa terjemahan.</source>
        <translation>The translation shows when you tap an ayah. You can also read without one.</translation>
    </message>
    <message id="onboarding.translation.language">
        <source>Bahasa Indonesia</source>
        <translation>Indonesian</translation>
    </message>
    <message id="onboarding.translation.notInstalled">
        <source>Belum terpasang</source>
        <translation>Not installed yet</translation>
    </message>
    <message id="onboarding.translation.none">
        <source>Tanpa terjemahan</source>
        <translation>No translation</translation>
    </message>
    <message id="onboarding.translation.none.detail">
        <source>Hanya teks Arab</source>
        <translation>Arabic text only</translation>
    </message>
    <message id="onboarding.translation.hidden">
        <source>Terjemahan tidak ditampilkan</source>
        <translation>Translations are switched off</translation>
    </message>
    <message id="onboarding.qari.title">
        <source>Qari</source>
        <translation>Reciter</translation>
    </message>
    <message id="onboarding.qari.subtitle">
        <source>Dengarkan tilawah yang mengikuti bacaan Anda ayat demi ayat.</source>
        <translation>Listen to a recitation that follows your reading ayah by ayah.</translation>
    </message>
    <message id="onboarding.qari.preview">
        <source>Tilawah per ayat</source>
        <translation>Recitation by ayah</translation>
    </message>
    <message id="onboarding.qari.unavailable.title">
        <source>Pilihan qari segera hadir</source>
        <translation>Choosing a reciter is coming soon</translation>
    </message>
    <message id="onboarding.qari.unavailable.body">
        <source>Untuk sementara tilawah memakai qari bawaan. Anda akan bisa memilih qari dari pengaturan.</source>
        <translation>For now recitations use the built-in reciter. You will be able to choose one in the settings.</translation>
    </message>
    <message id="onboarding.qari.download">
        <source>Unduh audio untuk dibaca tanpa internet</source>
        <translation>Download audio to listen offline</translation>
    </message>
    <message id="onboarding.qari.download.note">
        <source>Tersedia setelah pilihan qari hadir.</source>
        <translation>Available once reciters can be chosen.</translation>
    </message>
    <message id="onboarding.back">
        <source>Kembali</source>
        <translation>Back</translation>
    </message>
    <message id="onboarding.hint">
        <source>Semua pilihan bisa diubah nanti.</source>
        <translation>You can change every choice later.</translation>
    </message>
    <message id="onboarding.skip">
        <source>Lewati</source>
        <translation>Skip</translation>
    </message>
    <message id="onboarding.next">
        <source>Lanjut</source>
        <translation>Next</translation>
    </message>
    <message id="onboarding.start">
        <source>Mulai membaca</source>
        <translation>Start reading</translation>
    </message>
</context>
</TS>
