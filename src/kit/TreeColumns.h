#pragma once

class QTreeView;

// A width given to a list's column that cuts its heading or one of its
// values grows to the text; wider columns stay as they are.
void GrowTreeColumnsToText(QTreeView& view);
