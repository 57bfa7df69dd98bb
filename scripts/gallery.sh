#!/bin/sh
# Renders the gallery into docs/gallery (see scripts/gallery.py for the options and groups).
exec python3 "$(dirname "$0")/gallery.py" "$@"
