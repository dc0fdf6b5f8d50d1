<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_SA" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="toc.title">
        <source>Daftar Isi</source>
        <translation>الفهرس</translation>
    </message>
    <message id="spotlight.surah.description">
        <source>Surah ke-%1 · %2 ayat · halaman %3</source>
        <translation>السورة %1 · %2 آية · الصفحة %3</translation>
    </message>
    <message id="mushaf.header.surah.prefix">
        <source>Surah</source>
        <translation>سورة</translation>
    </message>
    <message id="mushaf.header.juz.1">
        <source>Juz 1</source>
        <translation>الجزء الأول</translation>
    </message>
    <message id="mushaf.header.juz.2">
        <source>Juz 2</source>
        <translation>الجزء الثاني</translation>
    </message>
    <message id="mushaf.header.juz.3">
        <source>Juz 3</source>
        <translation>الجزء الثالث</translation>
    </message>
    <message id="mushaf.header.juz.4">
        <source>Juz 4</source>
        <translation>الجزء الرابع</translation>
    </message>
    <message id="mushaf.header.juz.5">
        <source>Juz 5</source>
        <translation>الجزء الخامس</translation>
    </message>
    <message id="mushaf.header.juz.6">
        <source>Juz 6</source>
        <translation>الجزء السادس</translation>
    </message>
    <message id="mushaf.header.juz.7">
        <source>Juz 7</source>
        <translation>الجزء السابع</translation>
    </message>
    <message id="mushaf.header.juz.8">
        <source>Juz 8</source>
        <translation>الجزء الثامن</translation>
    </message>
    <message id="mushaf.header.juz.9">
        <source>Juz 9</source>
        <translation>الجزء التاسع</translation>
    </message>
    <message id="mushaf.header.juz.10">
        <source>Juz 10</source>
        <translation>الجزء العاشر</translation>
    </message>
    <message id="mushaf.header.juz.11">
        <source>Juz 11</source>
        <translation>الجزء الحادي عشر</translation>
    </message>
    <message id="mushaf.header.juz.12">
        <source>Juz 12</source>
        <translation>الجزء الثاني عشر</translation>
    </message>
    <message id="mushaf.header.juz.13">
        <source>Juz 13</source>
        <translation>الجزء الثالث عشر</translation>
    </message>
    <message id="mushaf.header.juz.14">
        <source>Juz 14</source>
        <translation>الجزء الرابع عشر</translation>
    </message>
    <message id="mushaf.header.juz.15">
        <source>Juz 15</source>
        <translation>الجزء الخامس عشر</translation>
    </message>
    <message id="mushaf.header.juz.16">
        <source>Juz 16</source>
        <translation>الجزء السادس عشر</translation>
    </message>
    <message id="mushaf.header.juz.17">
        <source>Juz 17</source>
        <translation>الجزء السابع عشر</translation>
    </message>
    <message id="mushaf.header.juz.18">
        <source>Juz 18</source>
        <translation>الجزء الثامن عشر</translation>
    </message>
    <message id="mushaf.header.juz.19">
        <source>Juz 19</source>
        <translation>الجزء التاسع عشر</translation>
    </message>
    <message id="mushaf.header.juz.20">
        <source>Juz 20</source>
        <translation>الجزء العشرون</translation>
    </message>
    <message id="mushaf.header.juz.21">
        <source>Juz 21</source>
        <translation>الجزء الحادي والعشرون</translation>
    </message>
    <message id="mushaf.header.juz.22">
        <source>Juz 22</source>
        <translation>الجزء الثاني والعشرون</translation>
    </message>
    <message id="mushaf.header.juz.23">
        <source>Juz 23</source>
        <translation>الجزء الثالث والعشرون</translation>
    </message>
    <message id="mushaf.header.juz.24">
        <source>Juz 24</source>
        <translation>الجزء الرابع والعشرون</translation>
    </message>
    <message id="mushaf.header.juz.25">
        <source>Juz 25</source>
        <translation>الجزء الخامس والعشرون</translation>
    </message>
    <message id="mushaf.header.juz.26">
        <source>Juz 26</source>
        <translation>الجزء السادس والعشرون</translation>
    </message>
    <message id="mushaf.header.juz.27">
        <source>Juz 27</source>
        <translation>الجزء السابع والعشرون</translation>
    </message>
    <message id="mushaf.header.juz.28">
        <source>Juz 28</source>
        <translation>الجزء الثامن والعشرون</translation>
    </message>
    <message id="mushaf.header.juz.29">
        <source>Juz 29</source>
        <translation>الجزء التاسع والعشرون</translation>
    </message>
    <message id="mushaf.header.juz.30">
        <source>Juz 30</source>
        <translation>الجزء الثلاثون</translation>
    </message>
</context>
</TS>
