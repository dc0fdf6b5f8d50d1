<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="tadabbur.title">
        <source>Tadabbur</source>
        <translation>Tadabbur</translation>
    </message>
    <message id="tadabbur.close">
        <source>Tutup panel tadabbur</source>
        <translation>Close the study panel</translation>
    </message>
    <message id="tadabbur.tab.tafsir">
        <source>Tafsir</source>
        <translation>Tafsir</translation>
    </message>
    <message id="tadabbur.tab.related">
        <source>Terkait</source>
        <translation>Related</translation>
    </message>
    <message id="tadabbur.tab.notes">
        <source>Catatan</source>
        <translation>Notes</translation>
    </message>
    <message id="tadabbur.tafsir.translation">
        <source>Terjemahan</source>
        <translation>Translation</translation>
    </message>
    <message id="tadabbur.tafsir.book">
        <source>Kitab tafsir</source>
        <translation>Tafsir book</translation>
    </message>
    <message id="tadabbur.tafsir.range">
        <source>Penjelasan untuk %1</source>
        <translation>Commentary on %1</translation>
    </message>
    <message id="tadabbur.tafsir.attribution">
        <source>Sumber: %1</source>
        <translation>Source: %1</translation>
    </message>
    <message id="tadabbur.tafsir.noPassage">
        <source>%1 tidak memuat penjelasan untuk ayat ini.</source>
        <translation>%1 has no commentary on this ayah.</translation>
    </message>
    <message id="tadabbur.tafsir.notInstalled.title">
        <source>Tafsir belum terpasang</source>
        <translation>Tafsir is not installed</translation>
    </message>
    <message id="tadabbur.tafsir.notInstalled.body">
        <source>Data tafsir tidak ditemukan di perangkat ini. Pasang data kajian lewat pengaturan.</source>
        <translation>No tafsir data was found on this computer. Install the study data from the settings.</translation>
    </message>
    <message id="surahinfo.missing.action">
        <source>Buka pengaturan</source>
        <translation>Open settings</translation>
    </message>
    <message id="tafsir.expand">
        <source>Baca tafsir dalam tampilan lebar</source>
        <translation>Read the tafsir in a wide view</translation>
    </message>
    <message id="tafsir.wide.label">
        <source>Tafsir tampilan lebar</source>
        <translation>Wide tafsir view</translation>
    </message>
    <message id="tadabbur.theme.heading">
        <source>Tema yang sama</source>
        <translation>Same theme</translation>
    </message>
    <message id="tadabbur.theme.notInstalled">
        <source>Data tema dan topik belum terpasang.</source>
        <translation>Theme and topic data is not installed.</translation>
    </message>
    <message id="tadabbur.theme.empty">
        <source>Ayat ini belum masuk tema atau topik mana pun.</source>
        <translation>This ayah belongs to no theme or topic yet.</translation>
    </message>
    <message id="tadabbur.theme.themes">
        <source>Tema</source>
        <translation>Themes</translation>
    </message>
    <message id="tadabbur.theme.topics">
        <source>Topik</source>
        <translation>Topics</translation>
    </message>
    <message id="tadabbur.theme.note">
        <source>Tema mengelompokkan ayat-ayat yang berurutan; topik menghimpun ayat dari seluruh mushaf.</source>
        <translation>Themes group consecutive ayahs; topics gather ayahs from the whole mushaf.</translation>
    </message>
    <message id="tadabbur.theme.attribution">
        <source>Sumber tema dan topik: Quranic Universal Library</source>
        <translation>Themes and topics: Quranic Universal Library</translation>
    </message>
    <message id="tadabbur.theme.showAll">
        <source>Tampilkan semua %1 topik</source>
        <translation>Show all %1 topics</translation>
    </message>
    <message id="tadabbur.theme.showLess">
        <source>Tampilkan lebih sedikit</source>
        <translation>Show fewer</translation>
    </message>
    <message id="tadabbur.theme.back">
        <source>Kembali</source>
        <translation>Back</translation>
    </message>
    <message id="tadabbur.theme.ayahs">
        <source>%1 ayat</source>
        <translation>%1 ayahs</translation>
    </message>
    <message id="tadabbur.theme.topicEmpty">
        <source>Topik ini belum memuat ayat.</source>
        <translation>This topic holds no ayahs yet.</translation>
    </message>
    <message id="tadabbur.similar.heading">
        <source>Ayat serupa</source>
        <translation>Similar ayahs</translation>
    </message>
    <message id="tadabbur.similar.empty">
        <source>Tidak ada ayat yang serupa dengan ayat ini.</source>
        <translation>No ayah is similar to this one.</translation>
    </message>
    <message id="tadabbur.similar.attribution">
        <source>Sumber ayat serupa: Quranic Universal Library</source>
        <translation>Similar ayahs: Quranic Universal Library</translation>
    </message>
    <message id="tadabbur.similar.words">
        <source>%1 kata sama</source>
        <translation>%1 shared words</translation>
    </message>
    <message id="tadabbur.similar.notInstalled.title">
        <source>Data kajian belum terpasang</source>
        <translation>Study data is not installed</translation>
    </message>
    <message id="tadabbur.similar.notInstalled.body">
        <source>Ayat serupa, tema dan topik muncul di sini setelah data kajian terpasang.</source>
        <translation>Similar ayahs, themes and topics show here once the study data is installed.</translation>
    </message>
    <message id="tadabbur.link.open">
        <source>Buka %1</source>
        <translation>Open %1</translation>
    </message>
    <message id="tadabbur.notes.heading">
        <source>Catatan saya</source>
        <translation>My note</translation>
    </message>
    <message id="tadabbur.notes.editor.label">
        <source>Catatan untuk ayat ini</source>
        <translation>Note on this ayah</translation>
    </message>
    <message id="tadabbur.notes.placeholder">
        <source>Tulis renungan Anda tentang ayat ini…</source>
        <translation>Write your reflection on this ayah…</translation>
    </message>
    <message id="tadabbur.notes.unsaved">
        <source>Belum tersimpan: pustaka Anda sedang dipakai program lain. Tarvilo terus mencoba menyimpannya.</source>
        <translation>Not saved yet: another program is using your library. Tarvilo keeps trying to save it.</translation>
    </message>
    <message id="tadabbur.notes.limit">
        <source>Sebuah catatan memuat paling banyak %1 karakter.</source>
        <translation>A note holds at most %1 characters.</translation>
    </message>
    <message id="tadabbur.notes.tooLong">
        <source>Catatan ini lebih dari %1 karakter, jadi ditampilkan terpotong dan tidak bisa diubah di sini. Tag dan tautannya tetap bisa diubah.</source>
        <translation>This note is longer than %1 characters, so it is shown shortened and cannot be edited here. Its tags and links can still be changed.</translation>
    </message>
    <message id="tadabbur.tag.add">
        <source>+ Tag</source>
        <translation>+ Tag</translation>
    </message>
    <message id="tadabbur.tag.placeholder">
        <source>Tag baru</source>
        <translation>New tag</translation>
    </message>
    <message id="tadabbur.tag.remove">
        <source>Hapus tag %1</source>
        <translation>Remove the tag %1</translation>
    </message>
    <message id="tadabbur.link.add">
        <source>+ Tautan ayat</source>
        <translation>+ Ayah link</translation>
    </message>
    <message id="tadabbur.link.placeholder">
        <source>Mis. 2:255</source>
        <translation>E.g. 2:255</translation>
    </message>
    <message id="tadabbur.link.remove">
        <source>Hapus tautan ke %1</source>
        <translation>Remove the link to %1</translation>
    </message>
    <message id="tadabbur.link.error.invalid">
        <source>Rujukan tidak dikenali. Tulis surah dan ayat, misalnya 2:255.</source>
        <translation>That reference is not recognised. Write a surah and ayah, for example 2:255.</translation>
    </message>
    <message id="tadabbur.link.error.needsAyah">
        <source>Sertakan nomor ayat, misalnya Al-Baqarah 255.</source>
        <translation>Add the ayah number, for example Al-Baqarah 255.</translation>
    </message>
    <message id="tadabbur.link.error.same">
        <source>Catatan ini sudah milik ayat tersebut.</source>
        <translation>This note already belongs to that ayah.</translation>
    </message>
    <message id="tadabbur.link.error.duplicate">
        <source>Ayat itu sudah ditautkan.</source>
        <translation>That ayah is linked already.</translation>
    </message>
    <message id="surahinfo.label">
        <source>Informasi surah</source>
        <translation>Surah information</translation>
    </message>
    <message id="surahinfo.missing.title">
        <source>Informasi surah belum tersedia</source>
        <translation>Surah information is not available</translation>
    </message>
    <message id="surahinfo.missing.bundled">
        <source>Pengantar surah ini belum terpasang di perangkat ini.</source>
        <translation>This surah's introduction is not installed on this computer.</translation>
    </message>
    <message id="surahinfo.attribution">
        <source>Sumber pengantar surah: Quranic Universal Library</source>
        <translation>Surah introductions: Quranic Universal Library</translation>
    </message>
    <message id="surahinfo.number">
        <source>Surah ke-%1</source>
        <translation>Surah %1</translation>
    </message>
    <message id="surahinfo.verses">
        <source>%1 ayat</source>
        <translation>%1 ayahs</translation>
    </message>
    <message id="surahinfo.revelation.makkah">
        <source>Makkiyah</source>
        <translation>Meccan</translation>
    </message>
    <message id="surahinfo.revelation.madinah">
        <source>Madaniyah</source>
        <translation>Medinan</translation>
    </message>
    <message id="surahinfo.page">
        <source>Halaman %1</source>
        <translation>Page %1</translation>
    </message>
    <message id="surahinfo.language.noteId">
        <source>Pengantar ini tersedia dalam bahasa Indonesia.</source>
        <translation>This introduction is available in Indonesian.</translation>
    </message>
    <message id="surahinfo.language.noteEn">
        <source>Pengantar ini tersedia dalam bahasa Inggris.</source>
        <translation>This introduction is available in English.</translation>
    </message>
</context>
</TS>
