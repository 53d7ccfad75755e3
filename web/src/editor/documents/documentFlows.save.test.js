import { describe, expect, it } from 'vitest';
import { parse } from 'yaml';
import { hashForMediaName } from '../../shared/messages.js';
import { flowsWith, quietConsole } from './fakeDocuments.testutil.js';

const PAGE = '/home/ana/pages/story.folvaren';
const IMAGE = '/home/ana/pics/sea.jpg';
const STORED = `/home/ana/pages/story_media/sea_${hashForMediaName(IMAGE)}.jpg`;
const definition = { version: '1.0', title: 'Story', blocks: [{ id: 'h', type: 'header', filepath: IMAGE }] };

quietConsole();

describe('saving a page', () => {
  it.each([
    {
      name: 'saved with its media',
      files: { [IMAGE]: { time: 100 } },
      notice: ['Saved page: story.folvaren', { severity: 'success' }],
      copied: true,
    },
    {
      name: 'a missing image is reported as an issue',
      files: {},
      notice: ['Saved page with issues: story.folvaren (some media files not found)', { severity: 'warning' }],
      copied: false,
    },
    {
      name: 'a failed copy is reported as an issue',
      files: { [IMAGE]: { time: 100 } },
      backendOptions: { failColocate: 'Permission denied (os error 13)' },
      notice: ['Saved page with issues: story.folvaren (copying media files)', { severity: 'warning' }],
      copied: false,
    },
  ])('$name: the page is written and counts as saved', async ({ files, backendOptions, notice, copied }) => {
    const { deps, flows } = flowsWith({ files, backendOptions, state: { currentFilePath: PAGE } });
    await flows.saveContent(definition);
    const written = parse(deps.backend.disk.get(PAGE).text);
    expect(written.blocks[0].filepath).toBe(`story_media/${STORED.split('/').pop()}`);
    expect(deps.backend.disk.has(STORED)).toBe(copied);
    expect(deps.notify).toHaveBeenCalledWith(...notice);
    expect(deps.appState.unsavedChanges).toBe(false);
    expect(deps.dialogCalls).toEqual([]);
  });

  it('a failed write reports it and keeps the file path and the unsaved flag; the copies still run', async () => {
    const { deps, flows } = flowsWith({
      files: { [IMAGE]: { time: 100 } },
      backendOptions: { failSave: 'No space left on device (os error 28)' },
      state: { currentFilePath: PAGE },
    });
    expect(await flows.saveContent(definition)).toBeNull();
    expect(deps.notify).toHaveBeenCalledWith('Failed to save page', { severity: 'error' });
    expect(deps.appState.setUnsavedChanges).not.toHaveBeenCalled();
    expect(deps.appState.setFilePath).not.toHaveBeenCalled();
    expect(deps.backend.disk.has(STORED)).toBe(true);
    expect(console.error).toHaveBeenCalledWith('Error saving page:', expect.any(Error));
  });

  it('saving again with unchanged media copies nothing', async () => {
    const { deps, flows } = flowsWith({ files: { [IMAGE]: { time: 100 } }, state: { currentFilePath: PAGE } });
    await flows.saveContent(definition);
    await flows.saveContent(definition);
    expect(deps.backend.colocateMedia).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['Save of a page without a file', 'saveContent', { currentFilePath: '' }],
    ['Save As of a page with a file', 'saveContentAs', { currentFilePath: '/elsewhere/old.folvaren' }],
  ])('%s asks for the file and remembers it', async (_name, operation, state) => {
    const { deps, flows } = flowsWith({ files: { [IMAGE]: { time: 100 } }, state, paths: [PAGE] });
    const result = await flows[operation](definition);
    expect(deps.dialogCalls).toEqual([
      { kind: 'save', title: 'Save', filters: [{ name: 'Folvaren Page', extensions: ['folvaren'] }] },
    ]);
    expect(result).toMatchObject({ saved: true, cancel: false, filepath: PAGE });
    expect(deps.appState.currentFilePath).toBe(PAGE);
    expect(deps.backend.disk.has(PAGE)).toBe(true);
  });

  it('a cancelled Save dialog changes and shows nothing', async () => {
    const { deps, flows } = flowsWith({ state: { currentFilePath: '' } });
    expect(await flows.saveContent(definition)).toEqual({ cancel: true });
    expect(deps.backend.saveDefinition).not.toHaveBeenCalled();
    expect(deps.notify).not.toHaveBeenCalled();
    expect(deps.appState.setUnsavedChanges).not.toHaveBeenCalled();
  });

  it('re-opening a saved page gives absolute media paths that a further save neither renames nor copies', async () => {
    const { deps, flows } = flowsWith({ files: { [IMAGE]: { time: 100 } }, state: { currentFilePath: PAGE } });
    await flows.saveContent(definition);
    await flows.openDefinition(PAGE);
    const opened = deps.broker.sent.at(-1).request;
    expect(opened.blocks[0].filepath).toBe(STORED);
    const savedText = deps.backend.disk.get(PAGE).text;
    await flows.saveContent(opened);
    expect(deps.backend.colocateMedia).toHaveBeenCalledTimes(1);
    expect(deps.backend.disk.get(PAGE).text).toBe(savedText);
  });

  it.each([
    ['a link out of the page folder', { '/home/ana/pages/story_media': '/home/ana/.config/autostart' }, false],
    ['a link to a folder beside it', { '/home/ana/pages/story_media': '/home/ana/pages/shared' }, true],
  ])('a media folder that is %s receives copies only when it stays in the page folder', async (_name, links, kept) => {
    const { deps, flows } = flowsWith({ files: { [IMAGE]: { time: 100 } }, links, state: { currentFilePath: PAGE } });
    await flows.saveContent(definition);
    const written = parse(deps.backend.disk.get(PAGE).text);
    expect(deps.backend.colocateMedia).toHaveBeenCalledTimes(kept ? 1 : 0);
    expect(written.blocks[0].filepath).toBe(kept ? `story_media/${STORED.split('/').pop()}` : IMAGE);
    if (!kept)
      expect(deps.notify).toHaveBeenCalledWith(
        "Saved page with issues: story.folvaren (the media folder leads outside the page's folder: media not copied, their own paths kept)",
        { severity: 'warning' },
      );
  });

  // A medium that lies in the page's folder but is a symbolic link out of it
  // (chosen so, or changed on disk since the page was opened).
  const LINK = '/home/ana/pages/story_media/link.png';
  const links = { [LINK]: '/home/ana/.bashrc' };
  const linked = { ...definition, blocks: [...definition.blocks, { id: 'l', type: 'header', filepath: LINK }] };

  it.each([
    ['Save', 'saveContent', PAGE, 'story_media/link.png'],
    ['Save As into another folder', 'saveContentAs', '/srv/elsewhere/story.folvaren', LINK],
  ])(
    '%s copies no medium that leads out of the page folder and keeps its path',
    async (_name, operation, path, text) => {
      const files = { [IMAGE]: { time: 100 }, [LINK]: { time: 100 } };
      const { deps, flows } = flowsWith({ files, links, state: { currentFilePath: PAGE }, paths: [path] });
      await flows[operation](linked);
      const written = parse(deps.backend.disk.get(path).text);
      expect(written.blocks.map((block) => block.filepath)).toEqual([
        expect.stringMatching(/^story_media\/sea_/),
        text,
      ]);
      const copied = deps.backend.colocateMedia.mock.calls.flat(2).map((transfer) => transfer.from);
      expect(copied).toEqual([IMAGE]);
      expect(deps.notify).toHaveBeenCalledWith(
        `Saved page with issues: story.folvaren (media outside the page's folder not copied)`,
        { severity: 'warning' },
      );
    },
  );
});
