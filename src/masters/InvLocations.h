#pragma once
// The stock locations editor `InvLocations` ("Inventory Locations") and the brands editor
// `InvBrands` ("Inventory Brands"): one pattern, a list of the stored rows by name beside the
// boxes of the current row, with Add, Save and Cancel. Rows are added and renamed, never
// deleted. Shown modally from the Maintain menu (rights 26 and 25); the brand editor also from
// the item editor's ".." button.
//
// Typing into a box or Add locks the list and Add until Save (with a name) or Cancel; Esc is
// Cancel. Save writes the row at once. Cancel and closing the window read the rows again, so
// closing never writes what is pending. A new location takes the next id (CatalogueRules.h); a
// brand's id is the database's. Brand 1, the default brand of new items and of services, is
// never listed here.

#include "masters/ListEditor.h"

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataList.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormLayout.h"

#include <optional>

namespace masters {

// What the two editors share: the list, the name box, the hidden id box and the buttons.
class LocationsEditor : public detail::ListEditor {
    Q_OBJECT
public:
    forms::DataControl Locations;
    forms::Label TitleLbl;
    forms::DataList LocList;
    forms::Label NameLbl;
    forms::TextBox LocName;
    forms::TextBox LID;  // hidden: the id of the current row
    forms::CommandButton AddBttn{QStringLiteral("Add")};
    forms::CommandButton SaveBttn{QStringLiteral("Save")};
    forms::CommandButton CancelBttn{QStringLiteral("Cancel")};

protected:
    struct Setup {
        const char* objectName;
        const char* caption;
        const char* heading;
        const char* query;
        const char* nameField;
        const char* idField;
        const char* nameCaption;
    };
    LocationsEditor(const Setup& setup, QWidget* parent);

    // The window's own parts: the name check of Save, the columns Save writes (and their
    // values), the id Add gives a new row (none: the database's).
    virtual std::optional<QString> checkName(const QString& name) const = 0;
    virtual QStringList savedColumns(bool adding) const;
    virtual db::Params savedValues(bool adding) const;
    virtual QString newRowId() const { return QString(); }
    // Places the controls, the window's own rows between the name and the buttons.
    void placeControls(std::initializer_list<forms::Cell> ownRows, std::initializer_list<forms::Cell> ownButtons);

private:
    // The checks and the write of Save.
    bool saveRow();

    QString nameField_;
};

class InvLocations : public LocationsEditor {
    Q_OBJECT
public:
    explicit InvLocations(QWidget* parent = nullptr);

    forms::Label DescLbl{QStringLiteral("Description")};
    forms::MultiLineTextBox LocDesc;

protected:
    std::optional<QString> checkName(const QString& name) const override;
    QStringList savedColumns(bool adding) const override;
    db::Params savedValues(bool adding) const override;
    QString newRowId() const override;
};

class InvBrands : public LocationsEditor {
    Q_OBJECT
public:
    explicit InvBrands(QWidget* parent = nullptr);

    // "Price Lists": the brand-wise price list of the current brand.
    forms::CommandButton PrintBttn{QStringLiteral("Price Lists")};

public slots:
    void PrintBttn_Click(int index);

protected:
    std::optional<QString> checkName(const QString& name) const override;
};

} // namespace masters
