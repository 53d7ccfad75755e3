// The page and media file commands, media colocation and publishing, called
// through the real application's bridge as the editor calls them.
import { existsSync, mkdirSync, readFileSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startApp } from './harness.js';

describe('file commands in the running app', () => {
  const pageArgument = '/tmp/story page.folvaren';
  let app;
  let dir;
  beforeAll(async () => {
    app = await startApp({ args: [pageArgument] });
    dir = path.join(app.root, 'work');
    mkdirSync(dir, { recursive: true });
  });
  afterAll(async () => {
    await app?.close();
  });

  it('gives the page argument, without the shell switch, from get_cli_args', async () => {
    expect(await app.invoke('get_cli_args')).toEqual([pageArgument]);
  });

  it('saves a page and reads it back unchanged', async () => {
    const page = path.join(dir, 'page.folvaren');
    const text = '\uFEFFtitle: "Café"\r\nblocks: []\n';
    expect(await app.invoke('save_def', { data: text, filePath: page })).toBe('File saved successfully');
    expect(readFileSync(page, 'utf8')).toBe(text);
    expect(await app.invoke('open_file', { filePath: page })).toBe(text);
    expect(await app.invoke('get_files_mod_time', { filePaths: [page, `${page}.missing`] })).toEqual({
      [page]: Math.floor(statSync(page).mtimeMs / 1000),
      [`${page}.missing`]: 0,
    });
  });

  it('reports failures with the I/O failure text', async () => {
    await expect(app.invoke('save_def', { data: 'x', filePath: path.join(dir, 'no/such.folvaren') })).rejects.toBe(
      'No such file or directory (os error 2)',
    );
    await expect(app.invoke('open_file', { filePath: path.join(dir, 'a\u0000b') })).rejects.toBe(
      'Invalid argument (os error 22)',
    );
    const bad = path.join(dir, 'bad.txt');
    writeFileSync(bad, Buffer.from([0x61, 0xff]));
    await expect(app.invoke('open_file', { filePath: bad })).rejects.toBe('stream did not contain valid UTF-8');
  });

  it('reads media as unpadded standard Base64 and lists the media folder', async () => {
    const media = path.join(dir, 'page_media');
    mkdirSync(media, { recursive: true });
    writeFileSync(path.join(media, 'dot.png'), Buffer.from([0xfb, 0xff]));
    utimesSync(path.join(media, 'dot.png'), 1700000000, 1700000000);
    expect(await app.invoke('open_file_b64', { filePath: path.join(media, 'dot.png') })).toBe('+/8');
    expect(await app.invoke('list_directory', { path: `${media}/` })).toEqual({ [`${media}/dot.png`]: 1700000000 });
    expect(await app.invoke('list_directory', { path: path.join(dir, 'missing') })).toEqual({});
    expect(await app.invoke('remove_files', { filePaths: [path.join(media, 'dot.png'), media] })).toBe(1);
  });

  it('copies media in both transfer forms and reports problems as warnings', async () => {
    const source = path.join(dir, 'photo.jpg');
    writeFileSync(source, 'jpeg bytes');
    utimesSync(source, 1600000000, 1600000000);
    const result = await app.invoke('colocate_media', {
      transfers: [
        { from: source, to: path.join(dir, 'out_media/a/photo.jpg') },
        [source, path.join(dir, 'out_media/b/photo.jpg')],
        { from: path.join(dir, 'gone.jpg'), to: path.join(dir, 'out_media/gone.jpg') },
      ],
    });
    expect(result).toEqual({ warnings: [`Source file does not exist: '${path.join(dir, 'gone.jpg')}'`] });
    for (const copy of ['a', 'b']) {
      const copied = path.join(dir, `out_media/${copy}/photo.jpg`);
      expect(readFileSync(copied, 'utf8')).toBe('jpeg bytes');
      expect(statSync(copied).mtimeMs).toBe(1600000000000);
    }
    await expect(app.invoke('colocate_media', { transfers: [['a', 'b', 'c']] })).rejects.toBe(
      'invalid args `transfers` for command `colocate_media`: invalid length 3, expected fewer elements in array',
    );
    await expect(app.invoke('colocate_media', { transfers: [7] })).rejects.toBe(
      'invalid args `transfers` for command `colocate_media`: invalid type: number, expected struct Transfer',
    );
  });

  it('publishes the page minified', async () => {
    const target = path.join(dir, 'index.html');
    const html =
      '<!DOCTYPE html>\r\n<html lang="en">\r\n<head>\r\n<title>T</title>\r\n<style>\r\n  p { color : red ; }\r\n</style>\r\n' +
      '<script type="module">\r\n  // note\r\n  const a = 1\r\n  window.b = a + 1;\r\n</script>\r\n</head>\r\n' +
      '<body>\r\n  <!-- block -->\r\n  <p>Hello&nbsp;world</p>\r\n  <pre>  keep\r\n    this</pre>\r\n</body>\r\n</html>\r\n';
    expect(await app.invoke('publish', { data: html, filePath: target })).toBe('File published successfully');
    expect(readFileSync(target, 'utf8')).toBe(
      '<!DOCTYPE html><html lang="en"><head> <title>T</title> <style>p{color :red}</style> ' +
        '<script type="module">const a=1\nwindow.b=a+1;</script> </head> ' +
        '<body> <p>Hello&nbsp;world</p> <pre>  keep\n    this</pre> </body></html>',
    );
    await expect(app.invoke('publish', { data: html, filePath: path.join(dir, 'no/index.html') })).rejects.toBe(
      'No such file or directory (os error 2)',
    );
    expect(existsSync(path.join(dir, 'no'))).toBe(false);
  });
});
