/* Another program's drag, for the end-to-end test: a GTK 3 window whose label is a drag source
 * (left and right button) offering local files or folders as text/uri-list (and the first as
 * text/plain), as a file manager does. It prints what happens on stdout, one line each, for the test to wait on:
 * "ready", "begin", "data TARGET", "end", "failed".
 * Usage: drag-source PATH[|PATH...] [X Y]  (the window's top-left corner; no window manager moves
 * it); the paths must exist. */
#include <gtk/gtk.h>

#include <stdio.h>
#include <stdlib.h>

enum { TARGET_URI_LIST, TARGET_TEXT };

static gchar** g_lstUris = NULL;

static void Say(const char* pszWhat, const char* pszDetail)
{
    printf(pszDetail != NULL ? "%s %s\n" : "%s\n", pszWhat, pszDetail);
    fflush(stdout);
}

static void OnDragBegin(GtkWidget* pWidget, GdkDragContext* pContext, gpointer pData)
{
    (void)pWidget;
    (void)pContext;
    (void)pData;
    Say("begin", NULL);
}

static void OnDragDataGet(GtkWidget* pWidget, GdkDragContext* pContext, GtkSelectionData* pSelection, guint nInfo,
                          guint nTime, gpointer pData)
{
    (void)pWidget;
    (void)pContext;
    (void)nTime;
    (void)pData;
    if (nInfo == TARGET_URI_LIST) {
        gtk_selection_data_set_uris(pSelection, g_lstUris);
        Say("data", "text/uri-list");
    } else {
        gtk_selection_data_set_text(pSelection, g_lstUris[0], -1);
        Say("data", "text/plain");
    }
}

static void OnDragEnd(GtkWidget* pWidget, GdkDragContext* pContext, gpointer pData)
{
    (void)pWidget;
    (void)pContext;
    (void)pData;
    Say("end", NULL);
}

static gboolean OnDragFailed(GtkWidget* pWidget, GdkDragContext* pContext, GtkDragResult nResult, gpointer pData)
{
    (void)pWidget;
    (void)pContext;
    (void)nResult;
    (void)pData;
    Say("failed", NULL);
    return FALSE;
}

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    if (argc != 2 && argc != 4) {
        fprintf(stderr, "usage: %s PATH[|PATH...] [X Y]\n", argv[0]);
        return 2;
    }
    gchar** lstPaths = g_strsplit(argv[1], "|", -1);
    const guint nPaths = g_strv_length(lstPaths);
    g_lstUris = g_new0(gchar*, nPaths + 1);
    for (guint n = 0; n < nPaths; ++n) {
        char* pszReal = realpath(lstPaths[n], NULL);
        if (pszReal == NULL) {
            fprintf(stderr, "%s: not there: %s\n", argv[0], lstPaths[n]);
            return 2;
        }
        GError* pError = NULL;
        g_lstUris[n] = g_filename_to_uri(pszReal, NULL, &pError);
        free(pszReal);
        if (g_lstUris[n] == NULL) {
            fprintf(stderr, "%s: %s\n", argv[0], pError->message);
            return 2;
        }
    }
    g_strfreev(lstPaths);

    GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(pWindow), "Drag Source");
    gtk_window_set_default_size(GTK_WINDOW(pWindow), 150, 100);
    if (argc == 4)
        gtk_window_move(GTK_WINDOW(pWindow), atoi(argv[2]), atoi(argv[3]));
    g_signal_connect(pWindow, "destroy", G_CALLBACK(gtk_main_quit), NULL);

    /* A label has no window of its own: the event box takes the presses. */
    GtkWidget* pBox = gtk_event_box_new();
    GtkWidget* pLabel = gtk_label_new("drag me");
    gtk_container_add(GTK_CONTAINER(pBox), pLabel);
    gtk_container_add(GTK_CONTAINER(pWindow), pBox);

    static const GtkTargetEntry TARGETS[] = {
        {"text/uri-list", 0, TARGET_URI_LIST},
        {"text/plain", 0, TARGET_TEXT},
    };
    gtk_drag_source_set(pBox, GDK_BUTTON1_MASK | GDK_BUTTON3_MASK, TARGETS, G_N_ELEMENTS(TARGETS),
                        GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK);
    g_signal_connect(pBox, "drag-begin", G_CALLBACK(OnDragBegin), NULL);
    g_signal_connect(pBox, "drag-data-get", G_CALLBACK(OnDragDataGet), NULL);
    g_signal_connect(pBox, "drag-end", G_CALLBACK(OnDragEnd), NULL);
    g_signal_connect(pBox, "drag-failed", G_CALLBACK(OnDragFailed), NULL);

    gtk_widget_show_all(pWindow);
    Say("ready", NULL);
    gtk_main();
    g_strfreev(g_lstUris);
    return 0;
}
