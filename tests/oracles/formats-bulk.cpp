// Reads and writes colours in bulk through the formats library, one per line, for
// the comparison with other CSS readers:
//   formats-bulk write   #RRGGBB lines in; each form of the colour out, tab-separated, in menu order
//   formats-bulk read    texts in; #RRGGBB, or "-" where the text is refused, out
#include "ColorFormats.h"
#include "LineFilter.h"

#include <QStringList>

#include <cstdio>
#include <string>

int main(int argc, char **argv)
{
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode != "write" && mode != "read") {
        std::fputs("usage: formats-bulk write|read < lines\n", stderr);
        return 2;
    }
    return AnswerEachLine([&mode](const std::string &line, std::string &out) {
        const QString text = QString::fromStdString(line);
        if (mode == "write") {
            const std::optional<Rgb8> color = ReadColor(text);
            if (!color || !text.startsWith(u'#')) {
                std::fprintf(stderr, "formats-bulk: not a #RRGGBB colour: %s\n", line.c_str());
                return false;
            }
            QStringList forms;
            for (ColorForm form : AllColorForms)
                forms.append(WriteColor(form, *color));
            out += forms.join(u'\t').toStdString();
        } else if (const std::optional<Rgb8> color = ReadColor(text)) {
            out += WriteColor(ColorForm::Hash, *color).toStdString();
        } else {
            out += '-';
        }
        return true;
    });
}
