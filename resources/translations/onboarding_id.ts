<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="onboarding.menu.replay">
        <source>Tampilkan panduan awal</source>
        <translation>Tampilkan panduan awal</translation>
    </message>
    <message id="onboarding.splash.status">
        <source>Menyiapkan mushaf…</source>
        <translation>Menyiapkan mushaf…</translation>
    </message>
    <message id="onboarding.progress">
        <source>Langkah %1 dari %2</source>
        <translation>Langkah %1 dari %2</translation>
    </message>
    <message id="onboarding.mushaf.title">
        <source>Pilih mushaf</source>
        <translation>Pilih mushaf</translation>
    </message>
    <message id="onboarding.mushaf.subtitle">
        <source>Halaman akan tampil persis seperti mushaf cetak pilihan Anda. Pilihan ini bisa diubah kapan saja dari menu bacaan.</source>
        <translation>Halaman akan tampil persis seperti mushaf cetak pilihan Anda. Pilihan ini bisa diubah kapan saja dari menu bacaan.</translation>
    </message>
    <message id="onboarding.mushaf.madinah1405">
        <source>Mushaf Madinah 1405 H</source>
        <translation>Mushaf Madinah 1405 H</translation>
    </message>
    <message id="onboarding.mushaf.madinah1405.detail">
        <source>Rasm Utsmani, 604 halaman, 15 baris</source>
        <translation>Rasm Utsmani, 604 halaman, 15 baris</translation>
    </message>
    <message id="onboarding.mushaf.madinah1441">
        <source>Mushaf Madinah 1441 H</source>
        <translation>Mushaf Madinah 1441 H</translation>
    </message>
    <message id="onboarding.mushaf.madinah1441.detail">
        <source>Cetakan baru dengan warna tajwid</source>
        <translation>Cetakan baru dengan warna tajwid</translation>
    </message>
    <message id="onboarding.mushaf.indopak15">
        <source>Mushaf IndoPak</source>
        <translation>Mushaf IndoPak</translation>
    </message>
    <message id="onboarding.mushaf.indopak15.detail">
        <source>Khat Nastaliq, 15 baris</source>
        <translation>Khat Nastaliq, 15 baris</translation>
    </message>
    <message id="onboarding.option.unavailable">
        <source>Tidak tersedia</source>
        <translation>Tidak tersedia</translation>
    </message>
    <message id="onboarding.translation.title">
        <source>Pilih terjemahan</source>
        <translation>Pilih terjemahan</translation>
    </message>
    <message id="onboarding.translation.subtitle">
        <source>Terjemahan tampil saat Anda mengetuk sebuah ayat. Anda juga bisa membaca tanpa terjemahan.</source>
        <translation>Terjemahan tampil saat Anda mengetuk sebuah ayat. Anda juga bisa membaca tanpa terjemahan.</translation>
    </message>
    <message id="onboarding.translation.language">
        <source>Bahasa Indonesia</source>
        <translation>Bahasa Indonesia</translation>
    </message>
    <message id="onboarding.translation.notInstalled">
        <source>Belum terpasang</source>
        <translation>Belum terpasang</translation>
    </message>
    <message id="onboarding.translation.none">
        <source>Tanpa terjemahan</source>
        <translation>Tanpa terjemahan</translation>
    </message>
    <message id="onboarding.translation.none.detail">
        <source>Hanya teks Arab</source>
        <translation>Hanya teks Arab</translation>
    </message>
    <message id="onboarding.translation.hidden">
        <source>Terjemahan tidak ditampilkan</source>
        <translation>Terjemahan tidak ditampilkan</translation>
    </message>
    <message id="onboarding.qari.title">
        <source>Qari</source>
        <translation>Qari</translation>
    </message>
    <message id="onboarding.qari.subtitle">
        <source>Dengarkan tilawah yang mengikuti bacaan Anda ayat demi ayat.</source>
        <translation>Dengarkan tilawah yang mengikuti bacaan Anda ayat demi ayat.</translation>
    </message>
    <message id="onboarding.qari.preview">
        <source>Tilawah per ayat</source>
        <translation>Tilawah per ayat</translation>
    </message>
    <message id="onboarding.qari.unavailable.title">
        <source>Pilihan qari segera hadir</source>
        <translation>Pilihan qari segera hadir</translation>
    </message>
    <message id="onboarding.qari.unavailable.body">
        <source>Untuk sementara tilawah memakai qari bawaan. Anda akan bisa memilih qari dari pengaturan.</source>
        <translation>Untuk sementara tilawah memakai qari bawaan. Anda akan bisa memilih qari dari pengaturan.</translation>
    </message>
    <message id="onboarding.qari.download">
        <source>Unduh audio untuk dibaca tanpa internet</source>
        <translation>Unduh audio untuk dibaca tanpa internet</translation>
    </message>
    <message id="onboarding.qari.download.note">
        <source>Tersedia setelah pilihan qari hadir.</source>
        <translation>Tersedia setelah pilihan qari hadir.</translation>
    </message>
    <message id="onboarding.back">
        <source>Kembali</source>
        <translation>Kembali</translation>
    </message>
    <message id="onboarding.hint">
        <source>Semua pilihan bisa diubah nanti.</source>
        <translation>Semua pilihan bisa diubah nanti.</translation>
    </message>
    <message id="onboarding.skip">
        <source>Lewati</source>
        <translation>Lewati</translation>
    </message>
    <message id="onboarding.next">
        <source>Lanjut</source>
        <translation>Lanjut</translation>
    </message>
    <message id="onboarding.start">
        <source>Mulai membaca</source>
        <translation>Mulai membaca</translation>
    </message>
</context>
</TS>
