// The bulk tools' loop: each line of standard input answered by one line of standard output,
// written in large blocks, as the oracles send tens of thousands of lines.
#pragma once

#include <iostream>
#include <string>

// answer(line, out) appends the answer to out, without its line break, or gives false to stop
// the run, which then ends with 1.
template <typename Answer>
int AnswerEachLine(Answer answer)
{
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string out;
    while (std::getline(std::cin, line)) {
        if (!answer(line, out))
            return 1;
        out += '\n';
        if (out.size() > 1 << 16) {
            std::cout << out;
            out.clear();
        }
    }
    std::cout << out;
    return 0;
}
