#!/usr/bin/env python3
"""Prints the first sheet of an XLSX file as JSON, as openpyxl reads it:
the sheet names, the frozen pane, and every cell's kind, value and number
format. Exits 77 when openpyxl is not installed."""
import datetime
import json
import sys

try:
    import openpyxl
except ImportError:
    sys.exit(77)


def cell(c):
    v = c.value
    if v is None:
        return {"kind": "empty"}
    if isinstance(v, datetime.datetime):
        return {"kind": "date", "value": v.isoformat(), "format": c.number_format}
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        # repr is the shortest text that reads back as the same double.
        return {"kind": "number", "value": repr(v), "format": c.number_format}
    return {"kind": "text", "value": str(v), "bold": bool(c.font.b)}


book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
print(json.dumps({
    "sheets": book.sheetnames,
    "frozen": sheet.freeze_panes,
    "widths": [sheet.column_dimensions[openpyxl.utils.get_column_letter(i + 1)].width
               for i in range(sheet.max_column)],
    "rows": [[cell(c) for c in row] for row in sheet.iter_rows()],
}))
