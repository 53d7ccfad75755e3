// What the start-up panel shows, from the facts the workspace knows.
export function startupSteps(t, facts) {
  const templateCount = Object.keys(facts.templates).length;
  return [
    {
      id: 'config',
      label: t('startup.step.config', 'Configuration loaded'),
      detail: t('startup.step.config.detail', '{name}, environment {env}', { name: facts.appName, env: facts.env }),
      done: true,
    },
    { id: 'worker', label: t('startup.step.worker', 'Document model started'), done: facts.workerStarted },
    { id: 'connected', label: t('startup.step.connected', 'Document model connected'), done: facts.modelConnected },
    {
      id: 'templates',
      label: t('startup.step.templates', 'Templates loaded'),
      detail: t('startup.step.templates.detail', '{count} templates', { count: templateCount }),
      done: templateCount > 0,
    },
    { id: 'model-ready', label: t('startup.step.model-ready', 'Document model ready'), done: facts.modelReady },
    {
      id: 'preview',
      label: t('startup.step.preview', 'Preview'),
      detail: t('startup.step.preview.detail', 'Not in the editor yet ({count} updates skipped)', { count: facts.previewSent }),
      done: facts.previewAttached,
    },
    {
      id: 'page',
      label: pageStepLabel(t, facts),
      detail: facts.openOnStart,
      done: facts.pageStepDone,
    },
  ];
}

export function pageRows(t, facts) {
  const none = t('startup.page.none', '(none)');
  return [
    { id: 'title', label: t('startup.page.title', 'Title'), value: facts.title || none },
    { id: 'file', label: t('startup.page.file', 'Page file'), value: facts.filePath || none },
    { id: 'locale', label: t('startup.page.locale', 'Language'), value: facts.locale || none },
    { id: 'blocks', label: t('startup.page.blocks', 'Blocks'), value: String(facts.blockCount) },
    {
      id: 'unsaved',
      label: t('startup.page.unsaved', 'Unsaved changes'),
      value: facts.unsavedChanges ? t('common.yes', 'Yes') : t('common.no', 'No'),
    },
    { id: 'themes', label: t('startup.page.themes', 'Themes folder'), value: facts.themesDir || none },
  ];
}

function pageStepLabel(t, facts) {
  if (facts.restoredPage) return t('startup.step.page.restored', 'Page restored after reload');
  if (facts.openOnStart) return t('startup.step.page.command-line', 'Page from the command line opened');
  return t('startup.step.page.new', 'New page ready');
}
