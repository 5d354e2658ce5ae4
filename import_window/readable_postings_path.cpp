// Refusing names the code page cannot hold, and files that cannot be opened or hold no postings.
#include "import_window/readable_postings_path.h"

#include "import_window/refusal_titles.h"
#include "import_window/unusable_character.h"
#include "platform/os/os.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/text.h"
#include "text/exceptions.h"
#include "text/file_kind.h"
#include "text/files.h"

#include <QWidget>

#include <system_error>

namespace {

// Said of both kinds of spreadsheet.
const char* const kSaveAsCsv = "Åbn den i regnearket, gem den som CSV (semikolonsepareret), og vælg CSV filen.";

// Title is a bare pointer that Refusal does not own, so it must point at text that lives as long
// as the program, as the literals in refusal_titles.h do. Text is complete, with the name or cause
// already filled in.
struct Refusal {
    const char* Title;
    QString Text;
};

// What a file that holds no postings is, with %1 for its name, and what to do instead.
QString NotPostingsText(FileKind kind)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point at
    // a newly added kind. Text yields an empty string, which RefusalOf never shows because it
    // returns before asking for it.
    switch (kind) {
    case FileKind::Empty:
        return "Filen \"%1\" er tom eller indeholder kun tomme linjer, så der er ingen posteringer at importere.\n\n"
               "Eksportér posteringerne igen fra regnskabsprogrammet, og vælg den nye fil.";
    case FileKind::ZipArchive:
        return QString("Filen \"%1\" er et regneark (Excel) eller et zip-arkiv, ikke en CSV fil med posteringer.\n\n") +
               kSaveAsCsv;
    case FileKind::Pdf:
        return "Filen \"%1\" er et PDF-dokument, ikke en CSV fil med posteringer.\n\n"
               "Eksportér posteringerne som CSV fra regnskabsprogrammet, og vælg CSV filen.";
    case FileKind::OldOffice:
        return QString("Filen \"%1\" er et regneark eller dokument fra en ældre udgave af Excel eller Office, ikke en "
                       "CSV fil med posteringer.\n\n") +
               kSaveAsCsv;
    case FileKind::Binary:
        return "Filen \"%1\" indeholder ikke tekst, men f.eks. et billede eller et program, og er ikke en CSV fil med "
               "posteringer.\n\nVælg den CSV fil, som posteringerne er gemt i.";
    case FileKind::Text:
        break;
    }
    return {};
}

// Opening a pipe would wait for a writer, so the kind of file is known before it is opened.
std::optional<Refusal> RefusalOf(const std::string& path)
{
    if (IsSpecialFile(path)) {
        // The platform's error, worded as when a file cannot be opened.
        const std::string cause = EFOpenError(path, std::make_error_code(std::errc::invalid_argument)).Message();
        return Refusal{kCannotOpenTitle, QString("Den valgte er ikke en almindelig fil, men f.eks. en mappe, en enhed "
                                                 "eller et rør, og kan ikke læses som posteringer:\n%1")
                                             .arg(ui::ToQString(cause))};
    }
    // A missing file is caught before FileKindOf reads it, so the user gets this box instead of an
    // exception.
    if (!os::Sys().PathExists(path))
        return Refusal{kCannotOpenTitle, QString("Filen \"%1\" findes ikke; den kan være flyttet, omdøbt eller "
                                                 "slettet.\n\nFind filen, og vælg den igen.")
                                             .arg(ui::ToQString(path))};
    // The kind is judged from the content, not the extension: a spreadsheet renamed to .csv is
    // still refused.
    const FileKind kind = FileKindOf(path);
    if (kind == FileKind::Text)
        return std::nullopt;
    return Refusal{kNoPostingsTitle, NotPostingsText(kind).arg(ui::ToQString(path))};
}

}  // namespace

std::optional<std::string> UsableFileName(const QString& Chosen, const char* Title, QWidget* Parent)
{
    const std::optional<std::string> path = ui::FromQStringExactly(Chosen);
    if (path)
        return path;
    // The search is a second pass, made only after the whole name failed to convert. For
    // "bøgerŁ.csv" it walks past ø, which Windows-1252 has, and returns Ł. The question mark
    // stands in if the search finds nothing to name.
    const QString character =
        QString::fromStdString(FirstCharacterOutsideWindows1252(Chosen.toStdString()).value_or("?"));
    // Both values go in through one arg call, so a %1 or %2 that is part of the path itself stays
    // as typed.
    ui::ShowMessageBox(QString("Filens navn eller sti indeholder tegnet \"%1\", som programmet ikke kan bruge:\n%2\n\n"
                               "Giv filen og dens mapper navne uden dette tegn, og vælg filen igen.")
                           .arg(character, Chosen),
                       Title, ui::MessageIcon::None, Parent);
    return std::nullopt;
}

// The name is checked before the file, because the file checks need the converted path. Each
// failing step shows exactly one box, so a caller that gets nothing back should just stop.
std::optional<std::string> ReadablePostingsPath(const QString& Chosen, QWidget* Parent)
{
    const std::optional<std::string> path = UsableFileName(Chosen, kCannotOpenTitle, Parent);
    // UsableFileName has already told the user why.
    if (!path)
        return std::nullopt;
    if (const std::optional<Refusal> refusal = RefusalOf(*path)) {
        ui::ShowMessageBox(refusal->Text, refusal->Title, ui::MessageIcon::None, Parent);
        return std::nullopt;
    }
    return path;
}
