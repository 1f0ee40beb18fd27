// Works out, in bulk, what Tintrex says of colour pairs, for the comparison with the
// libraries web developers use (tests/oracles/insight.mjs):
//   insight-bulk   "#WORD #BACKGROUND" lines in; tab-separated out: APCA Lc of the word on the
//                  background and as shown, DeltaEOK of the two, the word's name as shown, and the
//                  word as seen with protanopia, deuteranopia and tritanopia
#include "ColorFormats.h"
#include "ColorNames.h"
#include "Contrast.h"
#include "Describe.h"
#include "LineFilter.h"
#include "Vision.h"

#include <cstdio>
#include <string>

int main()
{
    return AnswerEachLine([](const std::string &line, std::string &out) {
        const QString text = QString::fromStdString(line);
        const std::optional<Rgb8> word = ReadColor(text.section(u' ', 0, 0));
        const std::optional<Rgb8> background = ReadColor(text.section(u' ', 1, 1));
        if (!word || !background) {
            std::fprintf(stderr, "insight-bulk: not two colours: %s\n", line.c_str());
            return false;
        }
        char number[32];
        const double lc = ApcaContrast(*word, *background);
        std::snprintf(number, sizeof number, "%.17g", lc);
        out += number;
        out += '\t' + ApcaText(lc).toStdString();
        std::snprintf(number, sizeof number, "\t%.17g", DeltaEOK(*word, *background));
        out += number;
        out += '\t' + NameText(*word).toStdString();
        for (Deficiency deficiency : {Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia})
            out += '\t' + CodeOf(SeenWith(deficiency, *word)).toStdString();
        return true;
    });
}
