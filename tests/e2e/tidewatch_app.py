"""Tidewatch under Wine: it keeps no settings file."""

from apps import ProgramUnderTest


class Tidewatch(ProgramUnderTest):
    name = "tidewatch"
    exe = "Tidewatch.exe"
    main_class = "CMainFrame"
    start_caption = "Tidewatch v1.05(Build 1213) - Vellumry"
