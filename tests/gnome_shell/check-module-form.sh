#!/usr/bin/env bash
# The GNOME 45 and later form of the extension cannot run here (Debian 12 has GNOME Shell 43
# only, and no shell of ours loads extensions as modules): gjs loads it as the ES module it is,
# with the shell's Extension class and global.display stood in, and checks that it exports the
# extension class, that enable() watches the focus and disable() lets go of it, and that its
# metadata names its shells.
#   check-module-form.sh EXTENSION_DIR
set -euo pipefail
src=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/module-form-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The one import of the shell's own files, pointed at the stand-in.
sed 's|resource:///org/gnome/shell/extensions/extension.js|./shell-extension.js|' "$src/extension.js" >"$work/extension.js"
grep -q "'./shell-extension.js'" "$work/extension.js" || { echo "FAIL: the extension does not import the shell's Extension"; exit 1; }
cp "$src/metadata.json" "$work/"
cat >"$work/shell-extension.js" <<'JS'
export class Extension {
    constructor(metadata) { this.metadata = metadata; }
}
JS
cat >"$work/check.js" <<'JS'
import GLib from 'gi://GLib';
import FrontWindowExtension from './extension.js';
import { Extension } from './shell-extension.js';

const watched = [];
globalThis.global = {
    display: {
        focus_window: null,
        connect(signal) { watched.push(signal); return 42; },
        disconnect(id) { if (id === 42) watched.pop(); },
    },
};
const fail = message => { printerr(`FAIL: ${message}`); imports.system.exit(1); };
const dir = GLib.path_get_dirname(import.meta.url.replace('file://', ''));
const metadata = JSON.parse(new TextDecoder().decode(GLib.file_get_contents(`${dir}/metadata.json`)[1]));
if (metadata['shell-version'][0] !== '45' || metadata['shell-version'].includes('44'))
    fail(`shell versions ${metadata['shell-version']}`);
const extension = new FrontWindowExtension(metadata);
if (!(extension instanceof Extension))
    fail('the default export is not an Extension');
extension.enable();
if (watched.join() !== 'notify::focus-window')
    fail(`enable() watches ${watched.join() || 'nothing'}`);
extension.disable();
if (watched.length !== 0)
    fail('disable() leaves the focus watched');
print(`module form of ${metadata.uuid}: loads, enables, disables`);
JS
gjs -m "$work/check.js"
