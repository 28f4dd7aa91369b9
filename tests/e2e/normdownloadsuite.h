#pragma once

#include "../browse/downloadeddatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A suite sharing one download from kapstat-sim in norm mode; no test may change its files.
class NormDownloadSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        selection = kapstat::fixtures::downloadNormDatabase(folder->path());
    }
    static void TearDownTestSuite() { delete folder; }

    void SetUp() override { ASSERT_FALSE(selection.isEmpty()); }

    static inline QTemporaryDir* folder = nullptr;
    static inline QString selection;
};
