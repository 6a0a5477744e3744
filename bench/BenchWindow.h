// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Controller.h"
#include "app/PlaylistServices.h"
#include "import/MJImportRecipeController.h"
#include "library/MJRecipeController.h"
#include "platform/NotificationCenter.h"
#include "ui/LibraryWindow.h"

// The main window on a benchmark's library, put together as the application
// does (not shown, not launched yet). Waits for the library's work on the
// way out.
struct BenchWindow
{
    explicit BenchWindow(Defaults &defaults)
        : library(defaults, center)
        , services(library, defaults, center, nullptr)
        , importer(library, defaults, center)
        , controller(defaults, center)
        , assembly({defaults, center, library, services})
    {
        controller.setLibrary(&library);
        controller.setImporter(&importer);
        controller.setPlaylists(&services.playlists());
    }
    ~BenchWindow()
    {
        importer.waitForBatches();
        library.waitForBackgroundWork();
    }

    NotificationCenter &center = NotificationCenter::defaultCenter();
    MJRecipeController library;
    PlaylistServices services;
    MJImportRecipeController importer;
    Controller controller;
    LibraryWindow assembly;
};
