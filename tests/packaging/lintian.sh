#!/usr/bin/env bash
# lintian on the package that check-package.sh built: no errors; warnings are listed.
set -euo pipefail
deb=$(ls "$1"/*.deb)
lintian --fail-on error "$deb"
