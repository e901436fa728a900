# The layers: every library and program of the product with its folder and the targets it may
# link directly. At the end of configure each one's link entries are held to its row
# (cmake/layer_check.cmake): an edge the table does not allow, or one to a library of ours that
# has no row, stops the configure. The table must be acyclic, so that nothing points back up;
# `cmake -P cmake/draw_layers.cmake` prints it as layers, and docs/architecture.md draws its
# picture from that print. Tests, benchmarks and fuzzers have no rows: they may use any layer,
# and no row may use them.

include(${CMAKE_CURRENT_LIST_DIR}/layer_check.cmake)

# Plain C++ (no Qt): the one position, the code page, the link client, the dataset file, the
# coordinate systems, the sheet sets, the window messaging.
sorvanta_layer(geometry                src/geometry)
sorvanta_layer(codepage                src/codepage)
sorvanta_layer(gislink                 src/gislink       USES geometry)
sorvanta_layer(dataset                 src/dataset       USES codepage geometry)
sorvanta_layer(crs                     src/crs)
sorvanta_layer(sheets                  src/sheets        USES dataset crs codepage)
sorvanta_layer(winmsg                  src/winmsg)
sorvanta_layer(winmsg_link             src/winmsg        USES winmsg gislink codepage)
sorvanta_layer(winmsg_win32            src/winmsg        USES gislink codepage)
sorvanta_layer(capture_rules           src/capture       USES gislink)
sorvanta_layer(segment_capture         src/capture       USES dataset gislink capture_rules)
# Qt: the event loop's messaging, the desktop seam, the windows, the program put together.
sorvanta_layer(winmsg_qt               src/winmsg        USES winmsg)
sorvanta_layer(desktop                 src/desktop       USES codepage)
sorvanta_layer(paint_icon              src/shell)
sorvanta_layer(wizard_frame            src/shell         USES desktop dataset)
sorvanta_layer(shell                   src/shell         USES wizard_frame desktop dataset gislink segment_capture
                                                              capture_rules)
sorvanta_layer(modules                 src/modules)
sorvanta_layer(sheet_tools             src               USES dataset modules)
sorvanta_layer(sheet_checks_run        src               USES dataset sheets)
sorvanta_layer(sorvanta_sheet_tools    src               USES sheet_checks_run sheet_catalogue dataset)
sorvanta_layer(sheet_findings          src               USES dataset sheet_tools sheet_checks_run)
sorvanta_layer(saved_sheet_catalogue   src               USES shell sheet_tools winmsg)
sorvanta_layer(capture_pages           src/capture_pages USES wizard_frame dataset gislink capture_rules segment_capture)
sorvanta_layer(wizard_pages            src               USES shell capture_pages)
sorvanta_layer(socket_link_window_host src               USES shell winmsg_link)
sorvanta_layer(win32_link_window_host  src               USES winmsg_win32)
sorvanta_layer(sorvanta                src               USES socket_link_window_host win32_link_window_host
                                                              wizard_pages shell desktop winmsg_link winmsg_qt winmsg_win32
                                                              sheet_findings saved_sheet_catalogue)
# The GIS: its engine (plain, PROJ through crs), the review of a saved dataset (plain), the
# server (plain), the map and its window (Qt).
sorvanta_layer(sis_engine              sis/engine        USES gislink codepage crs)
sorvanta_layer(sis_atom_table          sis/engine)
sorvanta_layer(sis_inprocess           sis/engine        USES sis_engine winmsg sis_atom_table gislink)
sorvanta_layer(sis_review              sis/review        USES dataset sis_engine sheets)
sorvanta_layer(sis_trace               sis/trace)
sorvanta_layer(sis_server              sis/app           USES sis_engine winmsg)
sorvanta_layer(sis_world_file          sis/app           USES sis_engine winmsg)
sorvanta_layer(sis_placing             sis/placing       USES sis_engine sis_world_file)
sorvanta_layer(sis_placing_files       sis/placing       USES sis_placing desktop)
sorvanta_layer(sis_scan_reader         sis/app)
sorvanta_layer(sis_map                 sis/app           USES sis_server sis_review sis_world_file sis_trace modules)
sorvanta_layer(sis_window              sis/app           USES sis_map sis_placing sis_placing_files winmsg_qt capture_rules desktop)
sorvanta_layer(sis                     sis/app           USES sis_server sis_window)
# The tools: thin programs over the layers.
sorvanta_layer(gislink_send_args       tools             USES gislink)
sorvanta_layer(gislink-send            tools             USES gislink_send_args gislink winmsg_link)
sorvanta_layer(check_output            tools/check       USES sheets)
sorvanta_layer(sorvanta-check          tools/check       USES check_output)
sorvanta_layer(network_export          tools/export      USES sheets check_output)
sorvanta_layer(sorvanta-export         tools/export      USES network_export)
sorvanta_layer(sheet_catalogue         tools/catalogue   USES sheets network_export check_output dataset crs)
sorvanta_layer(sorvanta-catalogue      tools/catalogue   USES sheet_catalogue)
sorvanta_layer(make-sample-sheet       tools)
sorvanta_layer(sorvanta-place          tools/place       USES sis_placing_files sis_server)
sorvanta_layer(trace_arguments         tools/trace       USES sis_trace)
sorvanta_layer(sorvanta-trace          tools/trace       USES trace_arguments sis_map)
