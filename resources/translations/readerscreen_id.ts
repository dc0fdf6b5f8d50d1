<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="reader.slider.label">
        <source>Penggeser halaman</source>
        <translation>Penggeser halaman</translation>
    </message>
    <message id="reader.slider.page">
        <source>Halaman %1</source>
        <translation>Halaman %1</translation>
    </message>
    <message id="reader.turn.next">
        <source>Halaman berikutnya</source>
        <translation>Halaman berikutnya</translation>
    </message>
    <message id="reader.turn.previous">
        <source>Halaman sebelumnya</source>
        <translation>Halaman sebelumnya</translation>
    </message>
    <message id="focus.exit">
        <source>Keluar dari mode fokus</source>
        <translation>Keluar dari mode fokus</translation>
    </message>
    <message id="focus.exit.help">
        <source>Tampilkan kembali jendela (Esc)</source>
        <translation>Tampilkan kembali jendela (Esc)</translation>
    </message>
    <message id="memorization.menu">
        <source>Mode Hafalan</source>
        <translation>Mode Hafalan</translation>
    </message>
    <message id="memorization.menu.exit">
        <source>Keluar dari Mode Hafalan</source>
        <translation>Keluar dari Mode Hafalan</translation>
    </message>
    <message id="memorization.revealNext.menu">
        <source>Buka Baris Berikutnya</source>
        <translation>Buka Baris Berikutnya</translation>
    </message>
    <message id="memorization.hideAll.menu">
        <source>Tutup Semua Baris</source>
        <translation>Tutup Semua Baris</translation>
    </message>
    <message id="memorization.title">
        <source>Hafalan</source>
        <translation>Hafalan</translation>
    </message>
    <message id="memorization.progress">
        <source>%1 dari %2 baris terbuka</source>
        <translation>%1 dari %2 baris terbuka</translation>
    </message>
    <message id="memorization.revealNext">
        <source>Buka berikutnya</source>
        <translation>Buka berikutnya</translation>
    </message>
    <message id="memorization.revealNext.help">
        <source>Buka baris tertutup berikutnya</source>
        <translation>Buka baris tertutup berikutnya</translation>
    </message>
    <message id="memorization.hideAll">
        <source>Tutup semua</source>
        <translation>Tutup semua</translation>
    </message>
    <message id="memorization.hideAll.help">
        <source>Tutup lagi semua baris</source>
        <translation>Tutup lagi semua baris</translation>
    </message>
    <message id="memorization.hint">
        <source>Kata awal</source>
        <translation>Kata awal</translation>
    </message>
    <message id="memorization.listen">
        <source>Dengarkan</source>
        <translation>Dengarkan</translation>
    </message>
    <message id="memorization.listen.label">
        <source>Dengarkan baris tertutup berikutnya</source>
        <translation>Dengarkan baris tertutup berikutnya</translation>
    </message>
    <message id="memorization.close">
        <source>Tutup mode hafalan</source>
        <translation>Tutup mode hafalan</translation>
    </message>
    <message id="memorization.bar.label">
        <source>Kontrol hafalan</source>
        <translation>Kontrol hafalan</translation>
    </message>
    <message id="player.repeat.label">
        <source>Ulangi: %1</source>
        <translation>Ulangi: %1</translation>
    </message>
    <message id="mushaf.page.fontUnavailable">
        <source>Huruf halaman ini tidak tersedia</source>
        <translation>Huruf halaman ini tidak tersedia</translation>
    </message>
    <message id="mushaf.bookmark.marker">
        <source>Ayat bertanda</source>
        <translation>Ayat bertanda</translation>
    </message>
    <message id="mushaf.memorization.coveredLine">
        <source>Baris %1 tertutup</source>
        <translation>Baris %1 tertutup</translation>
    </message>
    <message id="mushaf.memorization.coveredLineHint">
        <source>dimulai dengan %1</source>
        <translation>dimulai dengan %1</translation>
    </message>
    <message id="mushaf.memorization.revealLine">
        <source>Buka baris</source>
        <translation>Buka baris</translation>
    </message>
    <message id="player.repeat.once">
        <source>Sekali</source>
        <translation>Sekali</translation>
    </message>
    <message id="player.repeat.three">
        <source>3 kali</source>
        <translation>3 kali</translation>
    </message>
    <message id="player.repeat.endless">
        <source>Terus-menerus</source>
        <translation>Terus-menerus</translation>
    </message>
</context>
</TS>
