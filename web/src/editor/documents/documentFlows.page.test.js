import { describe, expect, it, vi } from 'vitest';
import { parse } from 'yaml';
import { flowsWith, quietConsole } from './fakeDocuments.testutil.js';
import { PAGE_LIMITS } from '../../model/pagedef/pageLimits.js';

const PAGE = '/home/ana/pages/story.folvaren';
const MB = 1024 * 1024;
const pageMegabytes = PAGE_LIMITS.pageFileBytes / MB;
const PAGE_TEXT =
  'title: Story\ntheme: dark\nblocks:\n  - id: h\n    type: header\n    filepath: story_media/logo.png\n';

quietConsole();

// The paths an opened page's request carries to the model, whose answer
// hands them to the editor's state with the page itself; null when no page
// was sent.
const sentPaths = (deps) => deps.broker.sent.find((m) => m.type === 'open_definition')?.pagePaths ?? null;
const openedPaths = { currentFilePath: PAGE, publishPath: null };

describe('new page', () => {
  it.each([
    {
      name: 'without unsaved changes: no question, a notice',
      unsaved: false,
      answers: [],
      asked: 0,
      blank: true,
      closed: false,
      notice: true,
    },
    {
      name: 'with unsaved changes and "Yes": form and sidebar close',
      unsaved: true,
      answers: [true],
      asked: 1,
      blank: true,
      closed: true,
      notice: false,
    },
    {
      name: 'with unsaved changes and "No": nothing changes',
      unsaved: true,
      answers: [false],
      asked: 1,
      blank: false,
      closed: false,
      notice: false,
    },
  ])('$name', async ({ unsaved, answers, asked, blank, closed, notice }) => {
    const { deps, flows } = flowsWith({ answers, state: { currentFilePath: PAGE, publishPath: '/out.html' } });
    const closeFormAndSidebar = vi.fn();
    await flows.newPage(closeFormAndSidebar, unsaved);
    expect(deps.confirmations).toHaveLength(asked);
    if (asked) {
      expect(deps.confirmations[0]).toMatchObject({
        title: 'Create new page',
        message: 'Create new page and discard unsaved changes?',
        defaultAction: 'cancel',
      });
    }
    expect(closeFormAndSidebar).toHaveBeenCalledTimes(closed ? 1 : 0);
    expect(deps.appState.newBlankDef).toHaveBeenCalledTimes(blank ? 1 : 0);
    expect(deps.clearFormValues).toHaveBeenCalledTimes(blank ? 1 : 0);
    expect(deps.notify).toHaveBeenCalledTimes(notice ? 1 : 0);
    if (notice) expect(deps.notify).toHaveBeenCalledWith('New page', { duration: 1500, severity: 'success' });
    if (blank) {
      expect(deps.appState.newBlankDef).toHaveBeenCalledWith(
        expect.objectContaining({ title: 'New Page', blocks: [] }),
      );
      expect(deps.appState.currentFilePath).toBeNull();
      expect(deps.appState.publishPath).toBeNull();
      expect(deps.setAppTitle).toHaveBeenCalledWith('New Page');
      expect(deps.loadThemeCss).toHaveBeenCalledWith('default', true);
      expect(deps.broker.sent.map((m) => m.type)).toEqual(['open_definition']);
      expect(deps.appState.setCode).toHaveBeenCalledWith(await deps.backend.newDefinition());
    }
  });

  it('a blank page that cannot be made leaves the page as it is, without a notice', async () => {
    const { deps, flows } = flowsWith({ state: { currentFilePath: PAGE } });
    deps.backend.newDefinition.mockRejectedValue('Template not found');
    expect(await flows.newPage(vi.fn(), false)).toBe(false);
    expect(deps.notify).not.toHaveBeenCalled();
    expect(deps.appState.newBlankDef).not.toHaveBeenCalled();
    expect(deps.appState.currentFilePath).toBe(PAGE);
  });
});

describe('opening a page', () => {
  const OUTSIDE_NOTICE =
    "Media outside the page's folder (or missing) were not loaded: /home/ana/.ssh/id_rsa, story_media/key.png. " +
    'Their paths are kept when the page is saved, but they are not copied or published; choose them again to use them.';
  const withOutside =
    `${PAGE_TEXT}  - id: c\n    type: bg-image\n    filepath: /home/ana/.ssh/id_rsa\n` +
    '  - id: k\n    type: header\n    filepath: story_media/key.png\n';
  // story_media/key.png is a symbolic link out of the page's folder.
  const links = { '/home/ana/pages/story_media/key.png': '/home/ana/.ssh/id_rsa' };

  it('tells the author about media outside the page folder and neither sends their paths on nor reads them', async () => {
    const { deps, flows } = flowsWith({ files: { [PAGE]: { text: withOutside } }, links });
    deps.broker.mediaManager = { loadMedia: vi.fn(async () => 'data:'), clear: vi.fn() };
    expect(await flows.openDefinition(PAGE)).toBe(true);
    const sent = deps.broker.sent[0].request;
    expect(sent.blocks.map((block) => block.filepath)).toEqual([
      '/home/ana/pages/story_media/logo.png',
      '__NOT_LOADED__:/home/ana/.ssh/id_rsa',
      '__NOT_LOADED__:story_media/key.png',
    ]);
    // The media of the page are read ahead, while the model renders it.
    expect(deps.broker.mediaManager.loadMedia.mock.calls).toEqual([
      ['/home/ana/pages/story_media/logo.png'],
      ['__NOT_LOADED__:/home/ana/.ssh/id_rsa'],
      ['__NOT_LOADED__:story_media/key.png'],
    ]);
    expect(deps.notify).toHaveBeenCalledWith(OUTSIDE_NOTICE, { severity: 'warning', duration: 10000 });
  });

  it('reads no medium and tells the model nothing before the shell said where the media lead', async () => {
    const { deps, flows } = flowsWith({ files: { [PAGE]: { text: PAGE_TEXT } } });
    deps.broker.mediaManager = { loadMedia: vi.fn(async () => 'data:'), clear: vi.fn() };
    let answer;
    deps.backend.realPaths = vi.fn((paths) => new Promise((resolve) => (answer = () => resolve(paths))));
    const opening = flows.openDefinition(PAGE);
    await vi.waitFor(() => expect(deps.backend.realPaths).toHaveBeenCalled());
    expect(deps.broker.mediaManager.loadMedia).not.toHaveBeenCalled();
    expect(deps.broker.sent).toEqual([]);
    answer();
    expect(await opening).toBe(true);
    expect(deps.broker.mediaManager.loadMedia).toHaveBeenCalledWith('/home/ana/pages/story_media/logo.png');
  });

  it('keeps the stored text of held media through a save, copying none of them', async () => {
    const files = {
      [PAGE]: { text: withOutside },
      '/home/ana/pages/story_media/logo.png': { time: 100 },
      '/home/ana/.ssh/id_rsa': { time: 100 },
      '/home/ana/pages/story_media/key.png': { time: 100 },
    };
    const { deps, flows } = flowsWith({ files, links, state: { currentFilePath: PAGE } });
    await flows.openDefinition(PAGE);
    await flows.saveContent(deps.broker.sent[0].request);
    const written = parse(deps.backend.disk.get(PAGE).text);
    expect(written.blocks.slice(1).map((block) => block.filepath)).toEqual([
      '/home/ana/.ssh/id_rsa',
      'story_media/key.png',
    ]);
    // Only the medium inside the folder is copied (to its coded name).
    const copied = deps.backend.colocateMedia.mock.calls.flat(2).map((transfer) => transfer.from);
    expect(copied).toEqual(['/home/ana/pages/story_media/logo.png']);
    expect(deps.notify).toHaveBeenLastCalledWith('Saved page: story.folvaren', { severity: 'success' });
  });

  it('by path: sends the page with absolute media paths and remembers the file', async () => {
    const { deps, flows } = flowsWith({ files: { [PAGE]: { text: PAGE_TEXT } }, state: { publishPath: '/out.html' } });
    expect(await flows.openDefinition(PAGE)).toBe(true);
    const sent = deps.broker.sent[0].request;
    expect(sent.blocks[0].filepath).toBe('/home/ana/pages/story_media/logo.png');
    expect(parse(deps.appState.setCode.mock.calls[0][0]).page.title).toBe('Story');
    expect(deps.loadThemeCss).toHaveBeenCalledWith('dark', false);
    expect(deps.closeSidebar).toHaveBeenCalled();
    expect(sentPaths(deps)).toEqual(openedPaths);
  });

  it('without the code editor pane: opens the page without writing its code-editor text', async () => {
    const { deps, flows } = flowsWith({ files: { [PAGE]: { text: PAGE_TEXT } } });
    deps.isFeatureEnabled = (name) => name !== 'codeEditor';
    expect(await flows.openDefinition(PAGE)).toBe(true);
    expect(deps.broker.sent[0].request.title).toBe('Story');
    expect(deps.appState.setCode).not.toHaveBeenCalled();
    expect(sentPaths(deps)).toEqual(openedPaths);
  });

  // A failed open keeps the page being edited, tells the model nothing and
  // says why in the user's words.
  it.each([
    ['a missing file', null, 'Failed to open file: story.folvaren cannot be read (No such file or directory).'],
    [
      'text that is not YAML',
      'title: [unclosed',
      'Failed to open file: story.folvaren is not a page file (its text is not YAML).',
    ],
    ['a scalar root', 'just words\n', 'Failed to open file: story.folvaren does not hold a page.'],
    ['a list root', '- title: A\n- title: B\n', 'Failed to open file: story.folvaren does not hold a page.'],
    ['`page` holding a scalar', 'page: 5\n', 'Failed to open file: story.folvaren does not hold a page.'],
    ['`page` holding a list', 'page:\n  - title: A\n', 'Failed to open file: story.folvaren does not hold a page.'],
    [
      'a mapping that is no page',
      'name: shopping\nitems: 3\n',
      'Failed to open file: story.folvaren does not hold a page.',
    ],
    [
      'blocks that are not a list',
      'title: A\nblocks: 7\n',
      'Failed to open file: story.folvaren does not hold a page.',
    ],
    ['an empty file', '', 'Failed to open file: story.folvaren does not hold a page.'],
    [
      'a file the native side refuses for its size',
      { refused: `File too large: ${200 * MB} bytes, the limit is ${PAGE_LIMITS.pageFileBytes} bytes` },
      `Failed to open file: story.folvaren is too large to open (200 MB; a page file may have at most ${pageMegabytes} MB).`,
    ],
    [
      'a text whose aliases repeat it past what a page may hold',
      `title: A\nblocks:\n  - type: centred\n    content: &t ${'w'.repeat(PAGE_LIMITS.pageFileBytes / 50)}\n` +
        '  - type: centred\n    content: *t\n'.repeat(60),
      `Failed to open file: story.folvaren repeats parts of its text (YAML aliases) until the page would pass the ${pageMegabytes} MB a page may hold.`,
    ],
    [
      'more blocks than a page may have',
      `title: A\nblocks:\n${'  - type: spacer\n'.repeat(PAGE_LIMITS.pageBlocks + 1)}`,
      `Failed to open file: story.folvaren has ${PAGE_LIMITS.pageBlocks + 1} blocks; a page may have at most ${PAGE_LIMITS.pageBlocks}.`,
    ],
  ])('%s keeps the current page and says why', async (_name, text, notice) => {
    const files = text === null ? {} : { [PAGE]: typeof text === 'string' ? { text } : text };
    for (const how of ['path', 'dialog']) {
      const { deps, flows } = flowsWith({
        files,
        paths: [PAGE],
        state: { currentFilePath: '/old.folvaren', publishPath: '/old.html' },
      });
      expect(await (how === 'path' ? flows.openDefinition(PAGE) : flows.openDefinition())).toBe(false);
      expect(deps.notify).toHaveBeenCalledWith(notice, expect.objectContaining({ severity: 'error' }));
      expect(deps.notify.mock.calls[0][0]).not.toMatch(/report|line \d|column/i);
      expect(deps.broker.sent).toEqual([]);
      expect(deps.appState.newBlankDef).not.toHaveBeenCalled();
      expect(deps.appState.setCode).not.toHaveBeenCalled();
      expect(deps.appState.clearMapsCache).not.toHaveBeenCalled();
      expect(deps.setAppTitle).not.toHaveBeenCalled();
      expect(deps.loadThemeCss).not.toHaveBeenCalled();
      expect(deps.appState.currentFilePath).toBe('/old.folvaren');
      expect(deps.appState.publishPath).toBe('/old.html');
    }
  });

  it.each([
    ['the top-level form', 'title: Story\nblocks: []\n'],
    ['the `page` form', 'page:\n  title: Story\n  blocks: []\n'],
  ])('reads %s', async (_name, text) => {
    const { deps, flows } = flowsWith({ files: { [PAGE]: { text } } });
    expect(await flows.openDefinition(PAGE)).toBe(true);
    expect(deps.broker.sent[0].request).toEqual({ title: 'Story', blocks: [] });
  });

  // A long text would hold the editor's thread while it is read.
  it("reads a long page text in the model's worker and a short one at once", async () => {
    const long = `title: Story\nblocks:\n  - type: centred\n    content: ${'w'.repeat(600 * 1024)}\n`;
    for (const [text, readInWorker] of [
      [PAGE_TEXT, []],
      [long, [long]],
    ]) {
      const { deps, flows } = flowsWith({ files: { [PAGE]: { text } } });
      expect(await flows.openDefinition(PAGE)).toBe(true);
      expect(deps.broker.read).toEqual(readInWorker);
      expect(deps.broker.sent[0].request.title).toBe('Story');
    }
  });

  it('with the dialog: asks with the Open dialog', async () => {
    const { deps, flows } = flowsWith({ files: { [PAGE]: { text: PAGE_TEXT } }, paths: [PAGE] });
    expect(await flows.openDefinition()).toBe(true);
    expect(deps.dialogCalls).toEqual([
      {
        kind: 'open',
        title: 'Open',
        filters: [
          { name: 'Folvaren Page', extensions: ['folvaren'] },
          { name: 'All Files', extensions: ['*'] },
        ],
      },
    ]);
    expect(sentPaths(deps)).toEqual(openedPaths);
  });

  it('with the dialog cancelled: nothing', async () => {
    const { deps, flows } = flowsWith();
    expect(await flows.openDefinition()).toBe(false);
    expect(deps.backend.openFile).not.toHaveBeenCalled();
    expect(deps.appState.clearMapsCache).not.toHaveBeenCalled();
  });
});

describe('Open from the toolbar', () => {
  it.each([
    { name: 'without unsaved changes: no question', unsaved: false, answers: [], asked: 0, opened: true },
    { name: 'with unsaved changes and "Yes": opens', unsaved: true, answers: [true], asked: 1, opened: true },
    {
      name: 'with unsaved changes and "No": no dialog, nothing changes',
      unsaved: true,
      answers: [false],
      asked: 1,
      opened: false,
    },
  ])('$name', async ({ unsaved, answers, asked, opened }) => {
    const { deps, flows } = flowsWith({ files: { [PAGE]: { text: PAGE_TEXT } }, paths: [PAGE], answers });
    expect(await flows.openPage(unsaved)).toBe(opened);
    expect(deps.confirmations).toHaveLength(asked);
    if (asked) {
      expect(deps.confirmations[0]).toMatchObject({
        title: 'Open page',
        message: 'Open another page and discard unsaved changes?',
        defaultAction: 'cancel',
      });
    }
    expect(deps.dialogCalls).toHaveLength(opened ? 1 : 0);
    expect(sentPaths(deps)).toEqual(opened ? openedPaths : null);
    expect(deps.clearFormValues).toHaveBeenCalledTimes(opened ? 1 : 0);
  });
});
