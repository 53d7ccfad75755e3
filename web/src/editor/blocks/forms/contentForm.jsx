import { FormFrame } from '../frame/FormFrame.jsx';
import { TextInput } from '../fields/TextInput.jsx';
import { useDiscardGuard } from './useDiscardGuard.js';
import { useOpenForm } from '../frame/OpenFormContext.jsx';

// The form of a block made of one Markdown content field (banner, centred
// content, page footer). kind: {role, defaults, titleKey, title, rows (the
// field's row props), asks (whether closing with changes asks first)}.
export function contentForm(kind) {
  function ContentForm() {
    const { t, edit, close, formValues, blockType } = useOpenForm();
    const defaultValues = { type: blockType[kind.role], ...kind.defaults, ...formValues };
    const guard = useDiscardGuard(edit, close);
    const beforeClose = kind.asks ? guard : undefined;
    return (
      <FormFrame title={t(kind.titleKey, kind.title)} defaultValues={defaultValues} beforeClose={beforeClose}>
        {({ control }) => (
          <TextInput
            control={control}
            name="content"
            label={t('block.common.field.content', 'Content')}
            multiline
            {...kind.rows}
          />
        )}
      </FormFrame>
    );
  }
  return ContentForm;
}
