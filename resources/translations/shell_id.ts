<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id_ID" sourcelanguage="id_ID">
<context>
    <name></name>
    <message id="toc.title">
        <source>Daftar Isi</source>
        <translation>Daftar Isi</translation>
    </message>
    <message id="spotlight.surah.description">
        <source>Surah ke-%1 · %2 ayat · halaman %3</source>
        <translation>Surah ke-%1 · %2 ayat · halaman %3</translation>
    </message>
    <message id="mushaf.header.surah.prefix">
        <source>Surah</source>
        <translation>Surah</translation>
    </message>
    <message id="mushaf.header.juz.1">
        <source>Juz 1</source>
        <translation>Juz 1</translation>
    </message>
    <message id="mushaf.header.juz.2">
        <source>Juz 2</source>
        <translation>Juz 2</translation>
    </message>
    <message id="mushaf.header.juz.3">
        <source>Juz 3</source>
        <translation>Juz 3</translation>
    </message>
    <message id="mushaf.header.juz.4">
        <source>Juz 4</source>
        <translation>Juz 4</translation>
    </message>
    <message id="mushaf.header.juz.5">
        <source>Juz 5</source>
        <translation>Juz 5</translation>
    </message>
    <message id="mushaf.header.juz.6">
        <source>Juz 6</source>
        <translation>Juz 6</translation>
    </message>
    <message id="mushaf.header.juz.7">
        <source>Juz 7</source>
        <translation>Juz 7</translation>
    </message>
    <message id="mushaf.header.juz.8">
        <source>Juz 8</source>
        <translation>Juz 8</translation>
    </message>
    <message id="mushaf.header.juz.9">
        <source>Juz 9</source>
        <translation>Juz 9</translation>
    </message>
    <message id="mushaf.header.juz.10">
        <source>Juz 10</source>
        <translation>Juz 10</translation>
    </message>
    <message id="mushaf.header.juz.11">
        <source>Juz 11</source>
        <translation>Juz 11</translation>
    </message>
    <message id="mushaf.header.juz.12">
        <source>Juz 12</source>
        <translation>Juz 12</translation>
    </message>
    <message id="mushaf.header.juz.13">
        <source>Juz 13</source>
        <translation>Juz 13</translation>
    </message>
    <message id="mushaf.header.juz.14">
        <source>Juz 14</source>
        <translation>Juz 14</translation>
    </message>
    <message id="mushaf.header.juz.15">
        <source>Juz 15</source>
        <translation>Juz 15</translation>
    </message>
    <message id="mushaf.header.juz.16">
        <source>Juz 16</source>
        <translation>Juz 16</translation>
    </message>
    <message id="mushaf.header.juz.17">
        <source>Juz 17</source>
        <translation>Juz 17</translation>
    </message>
    <message id="mushaf.header.juz.18">
        <source>Juz 18</source>
        <translation>Juz 18</translation>
    </message>
    <message id="mushaf.header.juz.19">
        <source>Juz 19</source>
        <translation>Juz 19</translation>
    </message>
    <message id="mushaf.header.juz.20">
        <source>Juz 20</source>
        <translation>Juz 20</translation>
    </message>
    <message id="mushaf.header.juz.21">
        <source>Juz 21</source>
        <translation>Juz 21</translation>
    </message>
    <message id="mushaf.header.juz.22">
        <source>Juz 22</source>
        <translation>Juz 22</translation>
    </message>
    <message id="mushaf.header.juz.23">
        <source>Juz 23</source>
        <translation>Juz 23</translation>
    </message>
    <message id="mushaf.header.juz.24">
        <source>Juz 24</source>
        <translation>Juz 24</translation>
    </message>
    <message id="mushaf.header.juz.25">
        <source>Juz 25</source>
        <translation>Juz 25</translation>
    </message>
    <message id="mushaf.header.juz.26">
        <source>Juz 26</source>
        <translation>Juz 26</translation>
    </message>
    <message id="mushaf.header.juz.27">
        <source>Juz 27</source>
        <translation>Juz 27</translation>
    </message>
    <message id="mushaf.header.juz.28">
        <source>Juz 28</source>
        <translation>Juz 28</translation>
    </message>
    <message id="mushaf.header.juz.29">
        <source>Juz 29</source>
        <translation>Juz 29</translation>
    </message>
    <message id="mushaf.header.juz.30">
        <source>Juz 30</source>
        <translation>Juz 30</translation>
    </message>
</context>
</TS>
