// The file types of the open and save dialogs.
#pragma once

#include <array>
#include <string_view>

namespace tarvok {

struct filetype {
    std::string_view name;       ///< the name dialogs are given
    std::string_view extensions; ///< ";"-separated, each with its "."
    std::string_view type;       ///< four-character type code
    std::string_view creator;    ///< four-character creator code
};

struct filetypes {
    filetype text{"text/plain",
                  ".srt;.asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;"
                  ".mak;.text;.txt;.csv;.tsv;.edl",
                  "TEXT", "????"};
    filetype pdf{"application/pdf", ".pdf", "PDF ", "prvw"};
    filetype subtitles{"SRT and WebVTT subtitles", ".srt;.vtt;.txt", "TEXT", "????"};
    filetype VXL{"VX Tab Delimited", ".vxl", "TEXt", "????"};
    /// Every kind File > Open takes; the importer is chosen by the content.
    filetype any{"All readable files", ".vxl;.txt;.text;.pdf;.srt;.vtt;.csv;.tsv;.edl;.detx",
                 "????", "????"};
};

inline constexpr filetypes FileTypes1{};

} // namespace tarvok
