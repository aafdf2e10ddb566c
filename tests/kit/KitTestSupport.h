#pragma once

#include "core/model/NumberText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Every kit test reads and writes numbers with "," for decimals and "."
// for thousands, whatever the machine's locale.
class PinnedSeparators : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
    }
    void TearDown() override { SetNumberFormat(m_saved); }

private:
    NumberFormat m_saved;
};

// Collects what QAbstractItemModelTester (in warning mode) complains of
// while it lives. The model tester of Qt 6.4 reports "childIndex !=
// childIndex1" for every model it walks as a tree although the two indexes
// differ; that one line is set aside, any other complaint counts.
class ModelTesterComplaints
{
public:
    ModelTesterComplaints() : m_previous(qInstallMessageHandler(&Collect)) { List().clear(); }
    ~ModelTesterComplaints() { qInstallMessageHandler(m_previous); }
    ModelTesterComplaints(const ModelTesterComplaints&) = delete;
    ModelTesterComplaints& operator=(const ModelTesterComplaints&) = delete;

    static QStringList& List()
    {
        static QStringList complaints;
        return complaints;
    }

private:
    static void Collect(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (QByteArray(context.category ? context.category : "") == "qt.modeltest" &&
            !message.contains("childIndex != childIndex1"))
            List() << message;
    }

    QtMessageHandler m_previous;
};
