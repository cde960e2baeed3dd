#pragma once

#include "core/game/drawfile.h"
#include "core/history/historyappend.h"
#include "core/history/historyimport.h"
#include "core/history/historytable.h"

#include <QByteArray>
#include <QDialog>

#include <optional>

class CsvPreviewModel;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTableView;

// Imports a published draw history (CSV or JSON): shows its first records
// and what was detected (the layout, the numbers packed in one field and
// how they split, the second pool and its kind, the eras, the columns left
// out, the faults of the source), with controls to change each, and the
// summary of what the import gives before the user accepts.
class CsvImportDialog final : public QDialog {
    Q_OBJECT
public:
    // What an accepted import gives: the game, whether it is the game in
    // memory with draws added (else a new game), and the format of a new
    // game's file.
    struct Imported {
        Game game;
        bool appended = false;
        FileFormat format = FileFormat::GameFile;
    };

    // Asks over `parent` how to import `bytes`, read from `fileName`; the
    // game the import builds (a new one, or `current` with the draws added,
    // within the `drawLimit` of its file), or nothing when cancelled. A new
    // game is kept as `format` unless the user chooses otherwise.
    static std::optional<Imported> run(QWidget* parent, const Game& current, int drawLimit,
                                       FileFormat format, const QByteArray& bytes,
                                       const QString& fileName);

    CsvImportDialog(const Game& current, int drawLimit, FileFormat format, QByteArray bytes,
                    const QString& fileName, QWidget* parent = nullptr);
    ~CsvImportDialog() override;

    // What the import would give with the controls as they are.
    const HistoryImport& preview() const { return m_import; }
    // The draws added to the game in memory, when appending.
    const HistoryAppend& appended() const { return m_append; }
    // Why the import cannot be taken as it stands; empty when it can.
    QString refusal() const { return m_refusal; }
    // The game once accepted.
    std::optional<Imported> result() const { return m_result; }

    void accept() override;

private:
    void buildControls(const QString& fileName);
    QGroupBox* buildReading(const QString& fileName);
    QGroupBox* buildPools();
    QGroupBox* buildTarget(const QString& fileName);
    // Imports under the choices and shows what was found.
    void reimport();
    void reimportEditing(QLineEdit* box);
    void showDetected();
    void showOutcome();
    FileFormat newFormat() const;

    void onDelimiterChanged();
    void onHeaderToggled();
    void onDateColumnChanged();
    void onDateFormatEdited();
    void onDayMonthToggled();
    void onNumberColumnsEdited();
    void onSplitEdited();
    void onSecondKindChosen();
    void onSecondNameEdited();
    void onErasChosen();
    void onEraDatesEdited();
    void onTopNumberChanged();

    const Game& m_current;
    const int m_drawLimit;
    const QByteArray m_bytes;
    HistoryChoices m_choices;
    HistoryImport m_import;
    HistoryTable m_table;
    HistoryAppend m_append;
    QString m_refusal;
    std::optional<Imported> m_result;
    bool m_filling = false; // controls are being set from the import
    QLineEdit* m_edited = nullptr;

    QComboBox* m_delimiter = nullptr;
    QCheckBox* m_header = nullptr;
    QComboBox* m_dateColumn = nullptr;
    QComboBox* m_dateFormat = nullptr;
    QGroupBox* m_dayMonth = nullptr;
    QRadioButton* m_dayFirst = nullptr;
    QRadioButton* m_monthFirst = nullptr;
    QLineEdit* m_numberColumns = nullptr;
    QLabel* m_numbersHint = nullptr;
    QLineEdit* m_split = nullptr;
    QComboBox* m_secondKind = nullptr;
    QLineEdit* m_secondName = nullptr;
    QComboBox* m_eras = nullptr;
    QLineEdit* m_eraDates = nullptr;
    // "From these dates" chosen, even before a date is typed.
    bool m_datingEras = false;
    QPlainTextEdit* m_findings = nullptr;
    CsvPreviewModel* m_model = nullptr;
    QTableView* m_preview = nullptr;
    QRadioButton* m_newDatabase = nullptr;
    QRadioButton* m_appendButton = nullptr;
    QComboBox* m_newFormat = nullptr;
    QLineEdit* m_title = nullptr;
    QSpinBox* m_topNumber = nullptr;
    QLabel* m_summary = nullptr;
    QPlainTextEdit* m_refused = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
