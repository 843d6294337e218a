// The command line of a document program: nothing (a new document), a file to open, the print
// switches "-p FILE" and "-pt FILE PRINTER", "--help" and "--version". On Linux only "-" starts
// a switch: an argument such as "/home/me/a.rtf" is a path.
#pragma once

#include "platform/fw/cstring.h"

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing, ShowHelp, ShowVersion, BadArgument };

    virtual ~CCommandLineInfo() = default;
    // One argument at a time; bFlag is TRUE for a switch (its leading '-' removed).
    virtual void ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    // The PDF file a print switch writes when the program converts a document to pdf: neither a
    // printer nor the file beside the document then, and a job that works says nothing.
    CString m_strPrintFile;
    CString m_strError; // what was wrong with the command line

private:
    enum class Expect { Anything, PrintFile, PrintToFile, PrintToPrinter };
    Expect m_expect = Expect::Anything;
};
