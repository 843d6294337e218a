// Converting a document from the command line without opening a window:
//
//     pellorin --convert-to txt|rtf|pdf -o OUT IN
//
// IN is read as the editor opens files (RTF, or plain text otherwise); OUT is written atomically.
// txt is the document's text in UTF-8 with "\n" ending every line; rtf is what saving writes;
// pdf is what printing the document with "-p" gives (the application prints it, on the headless
// screen, without showing a window).
#pragma once

#include <string>

namespace pl::rich {
class Document;
}

// Handles the command line when "--convert-to" is among the arguments: sets `handled` and
// returns the exit code (0 when converted; on an error a one-line message naming the file and
// the reason goes to stderr). Leaves `handled` false and does nothing otherwise.
int AfxRunConversion(int argc, char** argv, bool& handled);

// The document's text as the txt conversion writes it: every paragraph a line ending in "\n",
// a line break "\n" too, a page break a form feed, a cell's end a tab; pictures and objects
// leave no text (nor a line when a paragraph holds nothing else); the document's last paragraph
// gives no line when it is empty.
std::string AfxDocumentText(const pl::rich::Document& doc);
