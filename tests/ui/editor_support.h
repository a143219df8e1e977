#pragma once
// Helpers for the widget tests of the film editor and the detail view: running the
// modal editor with scripted steps, films in a temporary program folder.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QTimer>

#include "catalogue/film.h"
#include "framework/property_sheet.h"

// Runs `steps` on the editor sheet once it is shown modally; the steps end it with
// accept() or reject(). The page the sheet opened on goes to *openedPage.
inline void WhenSheetShown(std::function<void(CBgPropertySheet&)> steps, int* openedPage = nullptr) {
    QTimer::singleShot(0, [steps, openedPage] {
        auto* sheet = qobject_cast<CBgPropertySheet*>(QApplication::activeModalWidget());
        if (!sheet) {
            ADD_FAILURE() << "no modal editor";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        if (openedPage) *openedPage = sheet->GetActiveIndex();
        steps(*sheet);
    });
}

// Stores a film with a title and a film number; gives its Nummer.
inline int StoreFilm(const std::string& title, int number) {
    CFilm film;
    film.SetTitel(title);
    film.Extern = number;
    EXPECT_TRUE(film.Append());
    EXPECT_EQ(film.Extern, number);
    return film.Nummer;
}
