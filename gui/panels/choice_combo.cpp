/*
 * Fills a combo with a choice's texts, clearing it, and with it the current index, only when the
 * counts differ.
 */
#include "panels/choice_combo.h"

#include <QComboBox>

void showChoiceTexts(QComboBox *combo, Choice choice)
{
    const QStringList texts = choiceTexts(choice);
    if (combo->count() != texts.size()) {
        combo->clear();
        combo->addItems(texts);
        return;
    }
    for (int i = 0; i < texts.size(); ++i)
        combo->setItemText(i, texts.at(i));
}
