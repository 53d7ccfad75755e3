// Builds the web interface once for the whole browser run and serves it, the
// editor's harness and a stranger's page from two origins; every test file
// drives them with a browser of its own (previewSession.mjs). One build per
// file made a busy two-core machine build three or four at once.
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildWeb } from '../../../web/build.mjs';
import { startStaticServer } from './staticServer.mjs';

const REPO = fileURLToPath(new URL('../../../', import.meta.url));
const HARNESS = fileURLToPath(new URL('./harness.html', import.meta.url));
const APP_CONFIG = join(REPO, 'config/app-config.json');

// A page on a third origin that writes to the preview and to the editor. Its
// last message tells the harness that the ones before it have been delivered:
// a window's messages to one target arrive in the order they were posted.
const STRANGER_PAGE = `<!doctype html><meta charset="utf-8"><script>
  const preview = window.parent.frames[0];
  preview.postMessage({ command: 'replace', data: { head: {}, body: '<section class="block" data-block-id="evil">x</section>' }, selector: 'body' }, '*');
  window.parent.postMessage({ command: 'fetch_block', id: 'evil' }, '*');
  window.parent.postMessage({ command: 'stranger_done' }, '*');
</script>`;

// The web interface built with the two origins configured as the preview's
// and its editor's: the preview talks to its configured editor only.
async function buildPreview(outDir, { previewOrigin, editorOrigin }) {
  const appConfig = JSON.parse(await readFile(APP_CONFIG, 'utf8'));
  appConfig.view.preview.origin = { test: previewOrigin };
  appConfig.view.preview.editorOrigin = { test: editorOrigin };
  await buildWeb({ outDir, logLevel: 'silent', appConfig });
}

export default async function setup(project) {
  const dist = await mkdtemp(join(tmpdir(), 'folvaren-preview-'));
  const harnessHtml = await readFile(HARNESS, 'utf8');
  // The servers read their folder at each request: they start before the
  // build, whose configuration names their origins.
  const preview = await startStaticServer(dist);
  // The harness plays the editor: its modules from web/src, the worker bundle
  // from the build.
  const harness = await startStaticServer([join(REPO, 'web/src'), dist], {
    '/harness.html': { type: 'text/html; charset=utf-8', body: harnessHtml },
    '/stranger.html': { type: 'text/html; charset=utf-8', body: STRANGER_PAGE },
  });
  const teardown = async () => {
    await Promise.all([preview.close(), harness.close()]);
    await rm(dist, { recursive: true, force: true });
  };
  try {
    await buildPreview(dist, { previewOrigin: preview.origin, editorOrigin: harness.origin });
  } catch (error) {
    await teardown();
    throw error;
  }
  project.provide('previewBuild', {
    dist,
    previewOrigin: preview.origin,
    harnessOrigin: harness.origin,
    harnessPort: harness.port,
  });
  return teardown;
}
