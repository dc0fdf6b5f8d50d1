<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="reader.slider.label">
        <source>Penggeser halaman</source>
        <translation>Page slider</translation>
    </message>
    <message id="reader.slider.page">
        <source>Halaman %1</source>
        <translation>Page %1</translation>
    </message>
    <message id="reader.turn.next">
        <source>Halaman berikutnya</source>
        <translation>Next page</translation>
    </message>
    <message id="reader.turn.previous">
        <source>Halaman sebelumnya</source>
        <translation>Previous page</translation>
    </message>
    <message id="focus.exit">
        <source>Keluar dari mode fokus</source>
        <translation>Exit focus mode</translation>
    </message>
    <message id="focus.exit.help">
        <source>Tampilkan kembali jendela (Esc)</source>
        <translation>Show the window again (Esc)</translation>
    </message>
    <message id="memorization.menu">
        <source>Mode Hafalan</source>
        <translation>Memorization Mode</translation>
    </message>
    <message id="memorization.menu.exit">
        <source>Keluar dari Mode Hafalan</source>
        <translation>Exit Memorization Mode</translation>
    </message>
    <message id="memorization.revealNext.menu">
        <source>Buka Baris Berikutnya</source>
        <translation>Reveal Next Line</translation>
    </message>
    <message id="memorization.hideAll.menu">
        <source>Tutup Semua Baris</source>
        <translation>Cover All Lines</translation>
    </message>
    <message id="memorization.title">
        <source>Hafalan</source>
        <translation>Memorization</translation>
    </message>
    <message id="memorization.progress">
        <source>%1 dari %2 baris terbuka</source>
        <translation>%1 of %2 lines shown</translation>
    </message>
    <message id="memorization.revealNext">
        <source>Buka berikutnya</source>
        <translation>Reveal next</translation>
    </message>
    <message id="memorization.revealNext.help">
        <source>Buka baris tertutup berikutnya</source>
        <translation>Reveal the next covered line</translation>
    </message>
    <message id="memorization.hideAll">
        <source>Tutup semua</source>
        <translation>Cover all</translation>
    </message>
    <message id="memorization.hideAll.help">
        <source>Tutup lagi semua baris</source>
        <translation>Cover every line again</translation>
    </message>
    <message id="memorization.hint">
        <source>Kata awal</source>
        <translation>First word</translation>
    </message>
    <message id="memorization.listen">
        <source>Dengarkan</source>
        <translation>Listen</translation>
    </message>
    <message id="memorization.listen.label">
        <source>Dengarkan baris tertutup berikutnya</source>
        <translation>Listen to the next covered line</translation>
    </message>
    <message id="memorization.close">
        <source>Tutup mode hafalan</source>
        <translation>Close memorization</translation>
    </message>
    <message id="memorization.bar.label">
        <source>Kontrol hafalan</source>
        <translation>Memorization controls</translation>
    </message>
    <message id="player.repeat.label">
        <source>Ulangi: %1</source>
        <translation>Repeat: %1</translation>
    </message>
    <message id="mushaf.page.fontUnavailable">
        <source>Huruf halaman ini tidak tersedia</source>
        <translation>This page's font is unavailable</translation>
    </message>
    <message id="mushaf.bookmark.marker">
        <source>Ayat bertanda</source>
        <translation>Bookmarked ayah</translation>
    </message>
    <message id="mushaf.memorization.coveredLine">
        <source>Baris %1 tertutup</source>
        <translation>Line %1 covered</translation>
    </message>
    <message id="mushaf.memorization.coveredLineHint">
        <source>dimulai dengan %1</source>
        <translation>starting with %1</translation>
    </message>
    <message id="mushaf.memorization.revealLine">
        <source>Buka baris</source>
        <translation>Reveal line</translation>
    </message>
    <message id="player.repeat.once">
        <source>Sekali</source>
        <translation>Once</translation>
    </message>
    <message id="player.repeat.three">
        <source>3 kali</source>
        <translation>3 times</translation>
    </message>
    <message id="player.repeat.endless">
        <source>Terus-menerus</source>
        <translation>Endless</translation>
    </message>
</context>
</TS>
