// A PDF whose text has no end in sight: many pages that all show one page of
// dialogue, so that a few kilobytes of page objects give megabytes of text.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

inline std::string manypagespdf(int pages) {
    std::string content = "BT /F1 10 Tf 12 TL 1 0 0 1 40 760 Tm\n";
    for (int line = 0; line < 60; ++line)
        content +=
            "(" + std::to_string(100 + line) + " NORA 10:00:00:00 The line goes on and on) '\n";
    content += "ET\n";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "", // the page tree, below
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    std::string kids;
    for (int p = 0; p < pages; ++p) {
        kids += std::to_string(objects.size() + 1) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) +
                 " /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> >>";
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t n = 0; n < objects.size(); ++n) {
        offsets.push_back(out.size());
        out += std::to_string(n + 1) + " 0 obj\n" + objects[n] + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t o : offsets) {
        const std::string digits = std::to_string(o);
        out += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

} // namespace testsupport
